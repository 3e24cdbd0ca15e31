; x86 sample
.model small
.data
msg     db 'Hello', 13, 10, '$'
.code
start:  mov ax, @data
        mov ds, ax
        mov dx, offset msg   ; address
        mov ah, 09h
        int 21h
        jmp short start
end start
