* Clipper sample
#include "inkey.ch"
FUNCTION Main()
   LOCAL nCount := 0  // counter
   USE customer ALIAS cust
   DO WHILE .NOT. Eof()
      nCount++   && next record
      SKIP
   ENDDO
   ? "Records:", Str(nCount)
RETURN NIL
