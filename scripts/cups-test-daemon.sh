#!/usr/bin/env bash
# A private CUPS daemon for the printing tests, without systemd.
#   cups-test-daemon.sh start DIR [--a4]
#                                   starts cupsd in DIR with two queues and prints the environment
#                                   the tests need (CUPS_SERVER, PERTN_CUPS_PDF_OUT) as shell
#                                   assignments
#   cups-test-daemon.sh stop DIR    stops it and removes DIR
# Every folder of the daemon lives in DIR, the PDFs of its queues too (DIR/pdf, named after the
# job title and number), so that daemons which number their jobs alike do not write over each
# other's files. cups-pdf reads its configuration only from /etc/cups (a compiled-in path), from
# cups-pdf-NAME.conf for a device URI cups-pdf:/NAME: the daemon's programs (DIR/bin) are the
# system's but for the cups-pdf backend, which runs the system's as cups-pdf:/NAME, NAME the
# daemon's own, on a copy of the system's configuration with the output and log folders in DIR.
# The queues keep the device URI cups-pdf:/ that clients see. The daemon's drivers and filters
# run as another user (lp), who must reach DIR: no folder above it may be closed to others.
# The queues:
#   PDF  the default destination: cups-pdf as installed; its jobs complete and leave a PDF.
#   BB   cups-pdf with two differences, for the tests of settings and jobs: every job is held
#        (job-hold-until-default=indefinite) until it is released or cancelled, so its state and
#        attributes can be read while it waits; and its A4 paper has unprintable margins of
#        18 pt left and right and 36 pt top and bottom (6.35 mm and 12.7 mm, ImageableArea
#        "18 36 577 806"), so the margins a context reports have values to check.
#   A4   with --a4 only: cups-pdf whose only paper is A4, as most home printers; the tests of a page
#        on paper other than its form's start a daemon of their own with it.
set -euo pipefail

usage() { echo "usage: $0 start DIR [--a4] | stop DIR" >&2; exit 2; }
[ $# -eq 2 ] || [ $# -eq 3 ] && [ "${3:---a4}" = --a4 ] || usage
action=$1
dir=$2
a4_queue=${3:-}

start() {
  rm -rf "$dir"
  mkdir -p "$dir"
  dir=$(cd "$dir" && pwd)
  local conf=$dir/conf
  mkdir -p "$conf/ppd" "$conf/ssl" "$dir/spool" "$dir/cache" "$dir/state" "$dir/log" \
           "$dir/spool/tmp"
  chown root:lp "$dir/spool" "$dir/spool/tmp"
  chmod 0710 "$dir/spool"
  chmod 1770 "$dir/spool/tmp"
  chmod 0755 "$dir"
  sweep_configurations
  private_programs

  cat >"$conf/cups-files.conf" <<EOF
ServerRoot $conf
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
ServerBin $dir/bin
DataDir /usr/share/cups
DocumentRoot /usr/share/cups/doc-root
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
SystemGroup root
PeerCred on
FileDevice No
Sandboxing Relaxed
EOF

  cat >"$conf/cupsd.conf" <<EOF
LogLevel warn
Listen $dir/cups.sock
Browsing No
WebInterface No
PreserveJobHistory Yes
PreserveJobFiles Yes
MaxJobs 0
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF

  chmod 0644 "$conf"/*.conf

  cupsd -f -c "$conf/cupsd.conf" -s "$conf/cups-files.conf" </dev/null >"$dir/log/cupsd.out" 2>&1 &
  echo $! >"$dir/daemon.pid"

  export CUPS_SERVER=$dir/cups.sock
  local i
  for i in $(seq 1 100); do
    lpstat -r 2>/dev/null | grep -q "is running" && break
    sleep 0.1
  done
  lpstat -r 2>/dev/null | grep -q "is running" || { cat "$dir/log/cupsd.out" "$dir/log/error_log" >&2 2>/dev/null; exit 1; }
  sed 's|^\*ImageableArea A4/A4: .*|*ImageableArea A4/A4: "18 36 577 806"|' \
    /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd >"$dir/BB.ppd"
  # lpadmin warns that printer drivers are deprecated; keep its words in the log unless it fails.
  if ! lpadmin -p PDF -E -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd 2>"$dir/log/lpadmin.out" ||
     ! lpadmin -d PDF 2>>"$dir/log/lpadmin.out" ||
     ! lpadmin -p BB -E -v cups-pdf:/ -P "$dir/BB.ppd" -o job-hold-until-default=indefinite \
         2>>"$dir/log/lpadmin.out"; then
    cat "$dir/log/lpadmin.out" >&2
    exit 1
  fi
  if [ -n "$a4_queue" ]; then
    # Every paper but A4 leaves the PPD (its PageSize, PageRegion, ImageableArea and PaperDimension
    # lines), and so do custom sizes: a home printer's range ends below B4's width.
    awk 'custom { if (/^\*End/) custom = 0; next }
         /^\*CustomPageSize / { custom = 1; next }
         /^\*(PageSize|PageRegion|ImageableArea|PaperDimension) / && !/^\*[A-Za-z]+ A4\// { next }
         /^\*(ParamCustomPageSize|MaxMediaWidth|MaxMediaHeight|HWMargins)/ || /\*CustomPageSize$/ { next }
         { print }' \
      /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd >"$dir/A4.ppd"
    if ! lpadmin -p A4 -E -v cups-pdf:/ -P "$dir/A4.ppd" 2>>"$dir/log/lpadmin.out"; then
      cat "$dir/log/lpadmin.out" >&2
      exit 1
    fi
  fi
  echo "CUPS_SERVER=$dir/cups.sock"
  echo "PERTN_CUPS_PDF_OUT=$dir/pdf"
}

system_bin=/usr/lib/cups
configurations=/etc/cups
# The cups-pdf configuration of the daemon in the folder $1.
configuration_name() { echo "pertn-test-$(printf '%s' "$1" | md5sum | cut -c1-16)"; }
configuration() { echo "$configurations/cups-pdf-$(configuration_name "$1").conf"; }

# The system's programs, but for the cups-pdf backend, which writes into DIR/pdf.
private_programs() {
  local bin=$dir/bin file
  mkdir -p "$bin/backend" "$dir/pdf"
  for file in "$system_bin"/*; do
    [ "$(basename "$file")" = backend ] || ln -s "$file" "$bin/"
  done
  for file in "$system_bin"/backend/*; do
    [ "$(basename "$file")" = cups-pdf ] || ln -s "$file" "$bin/backend/"
  done
  { echo "# $dir"
    sed -e "s|^Out .*|Out $dir/pdf|" -e "s|^#\{0,1\}Log .*|Log $dir/log|" "$configurations/cups-pdf.conf"
  } >"$(configuration "$dir")"
  printf '#!/bin/sh\nDEVICE_URI=cups-pdf:/%s exec %s "$@"\n' "$(configuration_name "$dir")" \
    "$system_bin/backend/cups-pdf" >"$bin/backend/cups-pdf"
  # cupsd runs a backend that only its owner may run as root, as cups-pdf needs.
  chmod 0700 "$bin/backend/cups-pdf"
}

# Removes the configurations of daemons whose folder is gone (a run that was killed).
sweep_configurations() {
  local conf
  for conf in "$configurations"/cups-pdf-pertn-test-*.conf; do
    [ -f "$conf" ] && [ ! -d "$(head -n 1 "$conf" | sed 's/^# //')" ] && rm -f "$conf"
  done
  return 0
}

stop() {
  [ -d "$dir" ] || return 0
  if [ -f "$dir/daemon.pid" ]; then
    local pid
    pid=$(cat "$dir/daemon.pid")
    if kill "$pid" 2>/dev/null; then
      local i
      for i in $(seq 1 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
      done
    fi
  fi
  rm -f "$(configuration "$(cd "$dir" && pwd)")"
  rm -rf "$dir"
}

case $action in
  start) start ;;
  stop) stop ;;
  *) usage ;;
esac
