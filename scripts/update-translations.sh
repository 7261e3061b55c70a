#!/usr/bin/env bash
# Brings i18n/gorvel_en.ts up to date with the catalogue (src/text/Catalogue.h): a new
# text appears there as unfinished, a text no longer in the catalogue as obsolete.
# Then write its English in place of the unfinished translation.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
lupdate=$(command -v lupdate || true)
[ -n "$lupdate" ] || lupdate=/usr/lib/qt6/bin/lupdate
"$lupdate" -silent -locations none -no-ui-lines -source-language ru -target-language en \
  -tr-function-alias QT_TRANSLATE_NOOP+=GORVEL_TEXT \
  "$here/src/text/Catalogue.h" -ts "$here/i18n/gorvel_en.ts"
grep -c 'type="unfinished"' "$here/i18n/gorvel_en.ts" | sed 's/^/unfinished: /' || true
