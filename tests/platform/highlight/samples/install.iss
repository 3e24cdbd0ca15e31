; Inno sample
#define AppName "Calamint"
[Setup]
AppName={#AppName}
DefaultDirName={pf}\Calamint
[Files]
Source: "bin\*"; DestDir: "{app}"; Flags: recursesubdirs
[Code]
function InitializeSetup(): Boolean;
begin
  Result := True; // go on
end;
