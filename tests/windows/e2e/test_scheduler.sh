#!/usr/bin/env bash
# The scheduler under wine: a countdown of one second with 执行 starts "shutdown.exe -s", which must be the
# recording stand-in beside the program (lib.sh), never wine's own; then the program ends, as it does after
# starting a power command.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/../../e2e/scheduler.sh"

start_app
scheduler=$(open_scheduler)
sleep 0.5
# The seconds list (2880, 3720 twips), first item "1".
start_countdown "$scheduler" 2880 1
screenshot scheduler-running
expect_stub "^shutdown -s$" 20 || fail "the stand-in did not record shutdown -s"
[ "$(wc -l <"$STUB_LOG")" = 1 ] || fail "more than one call: $(cat "$STUB_LOG")"
app_exited || fail "the program did not end after starting shutdown.exe -s"
echo "the countdown's 执行 started the stand-in shutdown.exe -s"
