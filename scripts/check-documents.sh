#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quillora developers
# SPDX-License-Identifier: LicenseRef-proprietary
# Opens every document of resources/docs in LibreOffice and checks what a
# word processor makes of it. For maintainers after editing a document; needs
# libreoffice-writer-nogui and poppler-utils (not installed by deps.sh).
#
#   scripts/check-documents.sh [folder]
#
# Each document's page is the size of the box that shows it (411 x 329 pixels
# for INFO_*, 333 x 177 for WARNING_*), so a document that needs a second page
# would not fit its box. Checked per document:
#   - it converts to PDF and to text;
#   - the PDF has exactly one page;
#   - the hidden formula is absent from the PDF, present in the text export
#     (INFO_* have one, WARNING_* none);
#   - the visible text carries no RTF residue ('\', '{', '}') and no '?' or
#     U+FFFD from characters that failed to convert.
# It prints the visible text size in bytes of code page 1252 and leaves the
# PDFs, texts and page images (96 dpi: one pixel per box pixel) in the folder
# (default: a new temporary folder).
set -eu
cd "$(dirname "$0")/.."

for tool in soffice pdfinfo pdftotext pdftoppm iconv; do
  command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 2; }
done

out=${1:-$(mktemp -d)}
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The documents name Tahoma; Debian has it only among Wine's fonts.
cat > "$work/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <dir>/usr/share/wine/fonts</dir>
</fontconfig>
EOF
export FONTCONFIG_FILE="$work/fonts.conf"

office() {
  soffice "-env:UserInstallation=file://$work/profile" --headless "$@" >/dev/null 2>&1
}
office --convert-to pdf --outdir "$out" resources/docs/*.rtf
office --convert-to txt:Text --outdir "$out" resources/docs/*.rtf

failures=0
fail() {
  echo "FAIL $1: $2"
  failures=$((failures + 1))
}

for rtf in resources/docs/*.rtf; do
  name=$(basename "$rtf" .rtf)
  pdf="$out/$name.pdf"
  txt="$out/$name.txt"
  if [ ! -s "$pdf" ] || [ ! -s "$txt" ]; then
    fail "$name" "LibreOffice did not convert it"
    continue
  fi

  pages=$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')
  [ "$pages" = 1 ] || fail "$name" "$pages pages: the text does not fit its box"

  visible=$(pdftotext -nopgbrk "$pdf" - | tr -s ' \n' '  ')
  case "$name" in
    INFO_*) formulas=1 ;;
    *) formulas=0 ;;
  esac
  [ "$(grep -c 'f(n) =' "$txt" || true)" = "$formulas" ] || fail "$name" "expected $formulas hidden formula(s) in the text"
  case "$visible" in
    *"f(n)"*) fail "$name" "the hidden formula is shown" ;;
  esac
  case "$visible" in
    *\\* | *[{}]* | *\?* | *"$(printf '\357\277\275')"*) fail "$name" "RTF residue or unconverted characters: $visible" ;;
  esac

  size=$(printf '%s' "$visible" | iconv -f UTF-8 -t CP1252//TRANSLIT | wc -c)
  echo "$name: $size bytes of visible text"
  pdftoppm -png -r 96 -singlefile "$pdf" "$out/$name"
done

echo "results in $out"
[ "$failures" -eq 0 ]
