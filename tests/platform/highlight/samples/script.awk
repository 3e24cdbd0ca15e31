# sum the second column
BEGIN { FS = ","; total = 0 }
/^#/ { next }
$2 > 10 { total += $2; print toupper($1), NR }
END { printf "total %d\n", total }
