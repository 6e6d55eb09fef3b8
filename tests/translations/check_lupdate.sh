#!/bin/sh
# The program's translations are up to date with its sources: lupdate run over src/ (and the
# window programs' own folders under tools/, where they are) into a
# copy of every translations/vindra_en*.ts finds no message that no file holds yet, and
# none that a file holds without its English. The committed files are left as they are.
#
#   check_lupdate.sh <lupdate> <source tree> <work folder>
#
# Each message is named by its context and its text, as "new" (in the sources, in no file)
# or "unfinished" (in a file, without a finished translation). Exits 1 when there is any,
# and when lupdate fails or finds no message at all (a check that looked at nothing).
set -eu

lupdate=$1
source=$2
work=$3

rm -rf "$work"
mkdir -p "$work/before" "$work/after"
found=0
for ts in "$source"/translations/vindra_en*.ts; do
    [ -e "$ts" ] || continue
    cp "$ts" "$work/before/"
    cp "$ts" "$work/after/"
    found=1
done
if [ "$found" = 0 ]; then
    echo "no translations/vindra_en*.ts in $source" >&2
    exit 1
fi

# Every file takes every message of the sources: a message is sound when one of the files
# translates it. No merge heuristic may carry an old translation over to a changed text.
if ! "$lupdate" -silent -locations none -source-language da -target-language en \
    -disable-heuristic sametext -disable-heuristic similartext -disable-heuristic number \
    "$source/src" $(for d in tools/plotview tools/cli; do [ -d "$source/$d" ] && echo "$source/$d"; done) \
    -ts "$work"/after/*.ts >"$work/lupdate.log" 2>&1; then
    cat "$work/lupdate.log" >&2
    echo "lupdate failed" >&2
    exit 1
fi

# The .ts files as lupdate writes them: <context> with its <name>, then <message>s with a
# <source> (over several lines when the text has line breaks), an optional <comment> (the
# disambiguation, part of the message's identity) and a <translation> whose type is
# "unfinished", "vanished" or "obsolete" unless it is done. Files of the first kind (the
# committed ones) only say which messages existed; files of the second say what is sound.
awk -v before_dir="$work/before/" '
function unescape(s) {
    gsub(/&lt;/, "<", s); gsub(/&gt;/, ">", s); gsub(/&quot;/, "\"", s); gsub(/&apos;/, "\047", s)
    gsub(/&#x0*[aA];/, "\n", s); gsub(/&amp;/, "\\&", s)
    return s
}
# The text between <tag> and </tag> that starts on this line, reading on over line breaks.
function element(tag,    text, opening, closing, line) {
    opening = "<" tag ">"; closing = "</" tag ">"
    text = substr($0, index($0, opening) + length(opening))
    while (index(text, closing) == 0) {
        if ((getline line) <= 0)
            break
        text = text "\n" line
    }
    return unescape(substr(text, 1, index(text, closing) - 1))
}
function shown(s) { gsub(/\n/, "\\n", s); return s }
FNR == 1 { before = index(FILENAME, before_dir) == 1 }
/<name>/ && !inmessage { context = element("name") }
/<message[ >]/ { inmessage = 1; src = ""; comment = ""; state = "" }
inmessage && /<source>/ { src = element("source") }
inmessage && /<comment>/ { comment = element("comment") }
inmessage && /<translation/ {
    state = "done"
    if ($0 ~ /type="unfinished"/) state = "unfinished"
    else if ($0 ~ /type="(vanished|obsolete)"/) state = "gone"
}
/<\/message>/ {
    inmessage = 0
    key = context "\001" src "\001" comment
    if (before) { known[key] = 1; next }
    if (state == "gone") next
    if (!(key in seen)) { seen[key] = 1; order[++count] = key; label[key] = context "\t" shown(src) (comment == "" ? "" : " (" shown(comment) ")") }
    if (state == "done") sound[key] = 1
}
END {
    if (count == 0) { print "lupdate found no message in the sources" > "/dev/stderr"; exit 1 }
    bad = 0
    for (i = 1; i <= count; ++i) {
        key = order[i]
        if (key in sound) continue
        split(label[key], part, "\t")
        printf "%s message in %s: \"%s\"\n", (key in known ? "unfinished" : "new"), part[1], substr(label[key], length(part[1]) + 2)
        ++bad
    }
    if (bad) { printf "%d of %d messages are not translated in translations/vindra_en*.ts\n", bad, count; exit 1 }
    printf "all %d messages of the sources are translated\n", count
}
' "$work"/before/*.ts "$work"/after/*.ts
