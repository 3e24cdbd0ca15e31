* 68HC11 blink loop
PORTB   equ   $1004
        org   $E000
start:  ldaa  #%10101010   ; pattern
        staa  PORTB
loop    deca
        bne   loop
        fcc   "done"
        bra   start
