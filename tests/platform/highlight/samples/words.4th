\ square and sum
: square ( n -- n*n ) dup * ;
: sum-squares ( a b -- c )
   square swap square + ;
variable total
3 4 sum-squares total !
." Result: " total @ . cr
