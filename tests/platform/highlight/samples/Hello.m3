(* Hello (* nested *) world *)
MODULE Hello EXPORTS Main;
IMPORT IO;
<* INLINE *>
VAR n: INTEGER := 16_FF;
BEGIN
  IO.Put("Hello\n");
  IF n > 0 THEN n := n - 1 END;
END Hello.
