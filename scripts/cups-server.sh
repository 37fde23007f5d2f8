# Sourced by scripts/test.sh and scripts/bench.sh: starts a private CUPS server (own configuration
# folder and socket, cups-pdf queue `PDF` as its default), or the system one when that fails, and
# stops what it started when the sourcing script exits. Afterwards CUPS_SERVER/CUPS_SERVERROOT
# point clients at it and TESSALY_CUPS_PDF_DIR names the folder where printed PDF files land.

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo
cups_dir=""
cups_pid=""
system_cups_pid=""
added_queue=0
old_default=""
cleanup() {
  if [ -n "$cups_pid" ]; then
    kill "$cups_pid" 2>/dev/null || true
    wait "$cups_pid" 2>/dev/null || true
  fi
  if [ -n "$system_cups_pid" ]; then
    [ "$added_queue" = 1 ] && $SUDO lpadmin -x PDF 2>/dev/null || true
    [ -n "$old_default" ] && $SUDO lpadmin -d "$old_default" 2>/dev/null || true
    $SUDO kill "$system_cups_pid" 2>/dev/null || true
  fi
  [ -n "$cups_dir" ] && rm -rf "$cups_dir"
  return 0
}
trap cleanup EXIT

wait_for_cups() {
  for _ in $(seq 1 100); do
    lpstat -r 2>/dev/null | grep -q 'is running' && return 0
    sleep 0.1
  done
  return 1
}

# cups-pdf reads /etc/cups/cups-pdf.conf whichever server runs it: its `Out` folder, with ${HOME}
# the home of the job's owner, is where the printed PDF files land.
cups_pdf_out() {
  local out home
  out=$(sed -n 's/^[[:space:]]*Out[[:space:]]\+//p' /etc/cups/cups-pdf.conf 2>/dev/null | tail -n 1)
  [ -n "$out" ] || out='/var/spool/cups-pdf/${USER}'
  home=$(getent passwd "$(id -un)" | cut -d: -f6)
  echo "$out" | sed -e "s|\${HOME}|$home|g" -e "s|\${USER}|$(id -un)|g"
}

start_private_cups() {
  cups_dir=$(mktemp -d /tmp/tessaly-cups.XXXXXX)
  chmod 755 "$cups_dir"
  mkdir -p "$cups_dir"/{spool/tmp,cache,state,log,ppd}
  cat >"$cups_dir/cupsd.conf" <<CONF
Listen $cups_dir/cups.sock
LogLevel warn
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess default
  JobPrivateValues default
  SubscriptionPrivateAccess default
  SubscriptionPrivateValues default
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
  cat >"$cups_dir/cups-files.conf" <<CONF
ServerRoot $cups_dir
RequestRoot $cups_dir/spool
TempDir $cups_dir/spool/tmp
CacheDir $cups_dir/cache
StateDir $cups_dir/state
AccessLog $cups_dir/log/access_log
ErrorLog $cups_dir/log/error_log
PageLog $cups_dir/log/page_log
CONF
  export CUPS_SERVER="$cups_dir/cups.sock"
  # Clients read their lpoptions and client.conf here, not in /etc/cups.
  export CUPS_SERVERROOT="$cups_dir"
  cupsd -f -c "$cups_dir/cupsd.conf" -s "$cups_dir/cups-files.conf" &
  cups_pid=$!
  wait_for_cups || return 1
  lpadmin -p PDF -E -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd -o PageSize=A4 || return 1
  lpadmin -d PDF || return 1
  # A second queue that holds its jobs (accepting, not printing), so a test can see which printer
  # a job went to.
  lpadmin -p Second -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd -o PageSize=A4 || return 1
  cupsaccept Second || return 1
  [ "$(lpstat -d 2>/dev/null)" = "system default destination: PDF" ]
}

# Without a private server the system one serves, started and cleaned up by this script only.
start_system_cups() {
  unset CUPS_SERVER CUPS_SERVERROOT
  if ! lpstat -r 2>/dev/null | grep -q 'is running'; then
    $SUDO mkdir -p /run/cups
    $SUDO cupsd
    wait_for_cups
    system_cups_pid=$(cat /run/cups/cupsd.pid 2>/dev/null || pgrep -o -x cupsd)
  fi
  old_default=$(lpstat -d 2>/dev/null | sed -n 's/^system default destination: //p')
  if ! lpstat -p PDF >/dev/null 2>&1; then
    $SUDO lpadmin -p PDF -E -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd -o PageSize=A4
    added_queue=1
  fi
  $SUDO lpadmin -d PDF
}

if ! start_private_cups; then
  echo "A private CUPS server did not start; using the system server." >&2
  [ -n "$cups_dir" ] && cat "$cups_dir/log/error_log" >&2 2>/dev/null || true
  if [ -n "$cups_pid" ]; then kill "$cups_pid" 2>/dev/null || true; wait "$cups_pid" 2>/dev/null || true; fi
  cups_pid=""
  start_system_cups
fi
export TESSALY_CUPS_PDF_DIR=${TESSALY_CUPS_PDF_DIR:-$(cups_pdf_out)}
