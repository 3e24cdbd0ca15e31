object Form1: TForm1
  Left = 192
  Caption = 'It''s a form'#13#10
  Font.Style = [fsBold]
  Visible = True
  Data = {
    0A0B0C0D}
  object Button1: TButton
    Width = 75
  end
end
