Attribute VB_Name = "Module1"
' Visual Basic module
#If Win32 Then
Private Declare Function GetTickCount Lib "kernel32" () As Long
#End If
Public Sub Main()
    Dim s As String
    s = "Say ""hi"""
    If Len(s) > 5 Then Debug.Print s: Rem print it
End Sub
