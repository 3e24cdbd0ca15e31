; RCX program
#define SPEED 7
task 0
start:  setv  1, 2, SPEED
        out   2, 1        ; motor on
        wait  2, 100
        jmp   start
endt
