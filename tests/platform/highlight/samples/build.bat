@echo off
rem build everything
:: another comment
setlocal
set TARGET=%1
if "%TARGET%"=="" goto usage
for %%f in (*.c) do echo %%f
call :compile %~dp0
goto :eof
:usage
echo Usage: build target
