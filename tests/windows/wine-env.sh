# Sourced: the settings every wine run of the tests and benches shares. Quiet; no .NET or HTML engine to
# install (none is in Debian's wine); no menu entries or file associations written into the user's home.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
