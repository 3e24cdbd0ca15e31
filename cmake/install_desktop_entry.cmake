# Runs at install time: writes share/applications/calamint.desktop with the
# installed program in Exec, quoted and escaped as desktop entries require.
set(program "${CMAKE_INSTALL_PREFIX}/${CM_BINDIR}/calamint")
if(IS_ABSOLUTE "${CM_BINDIR}")
  set(program "${CM_BINDIR}/calamint")
endif()
set(arg "${program}")
if(arg MATCHES "[] \t\n\"'\\\\><~|&;$*?#()`[]")
  # Inside double quotes ", `, $ and \ take a backslash.
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" arg "${arg}")
  set(arg "\"${arg}\"")
endif()
# The string value's own escape, then the field codes' "%".
string(REPLACE "\\" "\\\\" arg "${arg}")
string(REPLACE "%" "%%" arg "${arg}")
set(file "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${CM_DATADIR}/applications/calamint.desktop")
message(STATUS "Installing: ${file}")
file(WRITE "${file}" "[Desktop Entry]
Type=Application
Name=Calamint
GenericName=Text Editor
Comment=Edit text files and source code
Exec=${arg} %F
Icon=calamint
Terminal=false
Categories=Utility;TextEditor;
MimeType=text/plain;
")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${file}")
