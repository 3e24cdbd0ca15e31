<html>
<body>
<?php
// greet the user
$name = isset($_GET['n']) ? $_GET['n'] : "World";
/* multi
   line */
echo "<p>Hello, $name</p>"; # done
?>
<p>Static &amp; text</p>
<?= strlen($name) ?>
</body>
</html>
