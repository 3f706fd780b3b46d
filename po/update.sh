#!/bin/sh
# Makes the catalogues' templates from the sources and brings every language's catalogue up to date
# with them (po/README.md).
#
#   po/update.sh              po/PART/PART.pot from the sources, then each po/PART/LANGUAGE.po merged
#   po/update.sh --templates DIR   only the templates, written into DIR (the catalogue test's way)
set -eu
cd "$(dirname "$0")/.."

out=po
merge=yes
if [ "${1:-}" = "--templates" ]; then
    out="$2"
    merge=no
fi
# The templates are made here first; a template whose texts did not change keeps its file, date and all.
made="$(mktemp -d)"
trap 'rm -rf "$made"' EXIT

# The calls that carry a text for the catalogue, with where their context, text and plural are.
keywords="--keyword=translate:1c,2 --keyword=translatePlural:1c,2,3 --keyword=catalogueText:1c,2
  --keyword=countText:1c,2,3 --keyword=uiText:1c,2 --keyword=uiPlural:1c,2,3"

template() {  # PART FILES...
    part="$1"
    shift
    mkdir -p "$made/$part"
    # shellcheck disable=SC2086
    sh po/quiet.sh xgettext --language=C++ --from-code=UTF-8 $keywords --add-comments=Translators: --sort-by-file \
        --package-name=Quillory --copyright-holder="the Quillory developers" --msgid-bugs-address=https://github.com/brenvolt/quillory/issues \
        --no-wrap --force-po -o "$made/$part/$part.pot" "$@"
}

sources() {  # FOLDER: its C++ files, in a fixed order
    find "$1" \( -name '*.cpp' -o -name '*.h' \) | LC_ALL=C sort
}

template engine $(sources engine)
template platform $(sources platform)
template desktop $(sources desktop)
template cli $(sources cli)

# The menu entry, the metainfo, the help page and the manual pages have catalogues of their own (a
# tree without them, as the catalogue check's own test makes, has none).
parts="engine platform desktop cli"
if [ -f po/installed.sh ]; then
    sh po/installed.sh "$made"
    parts="$parts installed help man"
fi
undated() { grep -v '^"POT-Creation-Date:' "$1"; }
for part in $parts; do
    mkdir -p "$out/$part"
    template="$out/$part/$part.pot"
    if [ -f "$template" ]; then
        undated "$template" >"$made/before.pot"
        undated "$made/$part/$part.pot" | cmp -s - "$made/before.pot" && continue
    fi
    cp "$made/$part/$part.pot" "$template"
done

[ "$merge" = yes ] || exit 0
for part in $parts; do
    for language in $(cat po/LINGUAS); do
        catalogue="po/$part/$language.po"
        if [ -f "$catalogue" ]; then
            sh po/quiet.sh msgmerge --quiet --update --backup=none --no-wrap --previous "$catalogue" "po/$part/$part.pot"
        else
            msginit --no-translator --no-wrap --locale="$language" -i "po/$part/$part.pot" -o "$catalogue"
            sed -i 's/charset=[A-Za-z0-9-]*/charset=UTF-8/' "$catalogue"
        fi
    done
done
