' VBScript sample
Option Explicit
Dim fso, n
Set fso = CreateObject("Scripting.FileSystemObject")
n = &HFF + 1
If n > 10 Then MsgBox "Big ""number"" " & n
Rem old style comment
