* Saturn code
        ASSEMBLE
=START
        A=0     A
        GOSUB   sub     % call
        RTNCC
        RPL
