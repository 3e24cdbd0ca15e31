/* order report /* nested */ */
&SCOPED-DEFINE MAX 10
DEFINE VARIABLE cName AS CHARACTER NO-UNDO INITIAL "it~"s".
FOR EACH customer NO-LOCK WHERE customer.balance > 100:
    DISPLAY customer.name customer.balance.
END.
