* Foxpro sample
#DEFINE MAXROWS 10
LOCAL lnCount
lnCount = 0  && counter
SELECT customer
SCAN FOR balance > 100
   lnCount = lnCount + 1
ENDSCAN
? "Count: " + ALLTRIM(STR(lnCount)), [bracketed]
IF .T.
ENDIF
