@echo off
rem poll-devices.bat [DEVICE-LIST] [COMMUNITY] [LOG]
rem
rem Asks every device of DEVICE-LIST (default devices.txt) for its system
rem description in one run of quarlin-poll.exe, taken from this batch file's
rem folder, and adds one line per device to the log file LOG (default
rem devices.log): the line quarlin.exe -l writes for a device that answered,
rem and "Error with community string", the device and its status for any
rem other. The list holds one device per line, optionally followed by a
rem community of its own; lines starting with ; or # are skipped. COMMUNITY
rem (default public) is asked of the devices listed without one. The devices
rem are asked many at once: those that do not answer take their ten seconds
rem together.
setlocal
set "poll=%~dp0quarlin-poll.exe"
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

rem The results go to the log; malformed list lines and the summary to the
rem console. quarlin-poll.exe ends with 1 when some device did not answer:
rem every device still has its line, as with 0. 2 means it could not do the
rem run (an unreadable list, no socket, results it cannot write).
"%poll%" -f lines -c "%community%" -- "%list%" >> "%log%"
if errorlevel 2 exit /b 2
exit /b 0
