unit Unit1;
{$R *.dfm}
interface
uses SysUtils;
(* old style
   comment *)
function Twice(N: Integer): Integer;
implementation
function Twice(N: Integer): Integer;
begin
  Result := N * 2 + $FF; // hex
  Writeln('It''s ', #13, 1.5);
  asm
    mov eax, 1
  end;
end;
end.
