#!/bin/sh
# The catalogues of the installed texts that are not the programs' own (po/README.md): the menu entry
# and the software centres' metainfo in po/installed, the help page in po/help, the manual pages in
# po/man. The build makes the translated files from them (msgfmt --desktop and --xml, po4a-translate).
#
#   po/installed.sh [DIR]   the templates, written into DIR/PART/PART.pot (default: po); po/update.sh
#                           runs it and merges the languages' catalogues with them
set -eu
cd "$(dirname "$0")/.."

out="${1:-po}"
mkdir -p "$out/installed" "$out/help" "$out/man"

# xgettext knows the desktop entry's keys and, through gettext's metainfo.its, the metainfo's elements.
xgettext --from-code=UTF-8 --no-wrap --sort-by-file --package-name=Quillory \
    --copyright-holder="the Quillory developers" --msgid-bugs-address=https://github.com/brenvolt/quillory/issues \
    --add-comments=Translators: --force-po -o "$out/installed/installed.pot" \
    assets/linux/io.github.brenvolt.Quillory.desktop assets/linux/io.github.brenvolt.Quillory.metainfo.xml

# po4a takes the page and the manual pages apart, one entry a paragraph, heading or table cell.
po4apot() {  # FORMAT TEMPLATE FILES...
    format="$1"
    template="$2"
    shift 2
    for file in "$@"; do
        set -- "$@" -m "$file"
        shift
    done
    # The page's style sheet is no text.
    [ "$format" = xhtml ] && set -- "$@" -o "untranslated=<style>"
    rm -f "$template"
    # It says on stderr that it is deprecated in favour of a po4a.cfg; its work is the same.
    po4a-updatepo -f "$format" -M UTF-8 --msgmerge-opt --no-wrap --package-name Quillory \
        --copyright-holder "the Quillory developers" --msgid-bugs-address https://github.com/brenvolt/quillory/issues \
        "$@" -p "$template" 2>&1 | grep -v -e deprecated -e '^$' >&2 || true
    [ -s "$template" ]
}
po4apot xhtml "$out/help/help.pot" "assets/reminder help.html"
po4apot man "$out/man/man.pot" assets/linux/quillory.1 assets/linux/quillory-cli.1


