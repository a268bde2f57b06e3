#!/bin/bash
# Makes the look lesson (scripts/make-look-lesson.py), opens it in the
# standalone board on an X server of its own (1920 x 1080) and leaves
# screenshots and the board's PNG export in an output folder to look at:
#   page1.png, page2.png, page3.png   each page on the board (3 reached from 2)
#   pages.png                         the page panel with its thumbnails
#   export/1.png ... export/3.png     the board's PNG export, page 2 on show
#
#   scripts/look-at-lesson.sh [output-folder] [--folder-entries]
#
# Needs xvfb-run, imagemagick (import) and xdotool; the clicks follow the
# board's bar layout at 1920 x 1080.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
out="$(realpath -m "${1:-/tmp/look-lesson}")"
shift || true
board="$here/../build/bin/oskel-standalone"
for tool in xvfb-run import xdotool; do
    command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 1; }
done
[ -x "$board" ] || { echo "build the suite first: $board" >&2; exit 1; }

mkdir -p "$out"
rm -rf "$out/export" "$out/home"
mkdir -p "$out/home/runtime" && chmod 700 "$out/home/runtime"
python3 "$here/make-look-lesson.py" "$out/look.oxlf" "$@"

cat >"$out/drive.sh" <<EOF
#!/bin/bash
export XDG_CONFIG_HOME="$out/home/config" XDG_CACHE_HOME="$out/home/cache"
export XDG_DATA_HOME="$out/home/data" XDG_RUNTIME_DIR="$out/home/runtime"
"$board" "$out/look.oxlf" >"$out/board.log" 2>&1 &
pid=\$!
click() { xdotool mousemove "\$1" "\$2" click 1; sleep "\${3:-2}"; }
sleep 12
import -window root "$out/page1.png"
click 1878 1035                      # next page
import -window root "$out/page2.png"
click 1878 1035
import -window root "$out/page3.png"
click 1801 1035 3                    # page panel
import -window root "$out/pages.png"
click 1801 1035
click 1730 1035                      # previous page: 2 on show
click 42 1035                        # menu
click 79 788                         # export
click 298 749 3                      # pictures
xdotool type --delay 20 "$out/export"
xdotool key Return
sleep 10
kill \$pid
EOF
chmod +x "$out/drive.sh"
xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" "$out/drive.sh"
ls "$out"/*.png "$out/export"
