@echo off
rem poll-devices.bat [DEVICE-LIST] [COMMUNITY] [LOG]
rem
rem Asks every device named in DEVICE-LIST (a text file, one address or host
rem name per line; default devices.txt) for its system description, with the
rem SNMP community COMMUNITY (default public), and adds one line per device to
rem the log file LOG (default devices.log). quarlin.exe is taken from this
rem batch file's folder. A device that does not answer takes ten seconds.
setlocal
set "quarlin=%~dp0quarlin.exe"
set "list=%~1"
if "%list%"=="" set "list=devices.txt"
set "community=%~2"
if "%community%"=="" set "community=public"
set "log=%~3"
if "%log%"=="" set "log=devices.log"

if not exist "%list%" (
  >&2 echo poll-devices: the device list "%list%" does not exist
  exit /b 1
)

rem The first word of each line; lines starting with ; are skipped.
for /f "usebackq eol=; tokens=1" %%H in ("%list%") do call :poll %%H
exit /b 0

:poll
rem Empty lines are skipped too: some versions of cmd pass them on as an
rem empty word.
if "%~1"=="" exit /b 0
echo Asking %1
"%quarlin%" %1 "%community%" -l >> "%log%"
exit /b 0
