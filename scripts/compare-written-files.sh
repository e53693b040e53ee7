#!/usr/bin/env bash
# Compares the files two builds write on the open, save, import and PDF roads, byte for byte: the
# benchmark scripts, plain-text screenplays imported, the script files and the foreign files of the
# fuzz seeds and the import fixtures, each written as an XML file, a binary file,
# Save As versions 5 to 7 and a PDF file by bench/WrittenFiles.cpp. Qt's hash seed is fixed (it
# orders the fonts of a PDF) and only the clock is masked: a PDF's creation date and a note's
# modification stamp set when a binary file is read. A binary script file whose bytes differ may
# differ only in how the engine stores what it holds (its text blocks, its repack state): the first
# build opens the file of each build and writes it as XML, and those two XML files must be equal.
#
#   scripts/compare-written-files.sh BEFORE_BUILD AFTER_BUILD
#
# Each build folder is a Release tree configured with -DORVANE_BENCH=ON that has built
# orvane_bench_written_files.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
before=$1
after=$2
# Both builds read the screenplay font from one folder (the first build's
# unless ORVANE_FONTS_DIR names one): read from two folders, the text
# documents' PDFs were seen to embed another font.
export ORVANE_FONTS_DIR=${ORVANE_FONTS_DIR:-$(cd "$before/src/fonts" && pwd)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sources=("$root"/fuzz/corpus/xml_document/valid-*
         "$root"/fuzz/corpus/script_file/valid-script-file
         "$root"/fuzz/corpus/script_file/valid-script-file-behind-leading-block
         "$root"/fuzz/corpus/text_import/*
         "$root"/fuzz/corpus/rtf_import/*
         "$root"/fuzz/corpus/converter_import/*
         "$root"/tests/fixtures/import/*.rtf)
for side in before after; do
  build=${!side}
  QT_HASH_SEED=0 QT_QPA_PLATFORM=offscreen "$build/bench/orvane_bench_written_files" "$work/$side" "${sources[@]}" \
    >/dev/null
  for file in "$work/$side"/*; do
    perl -0777 -pi -e 's/\/CreationDate \(D:\d+Z\)/\/CreationDate (D:0Z)/g;
                       s/DateModified="\d{8}T\d{6}"/DateModified="0"/g' "$file"
  done
done
count=$(find "$work/before" -type f | wc -l)
if diff -r "$work/before" "$work/after" >/dev/null; then
  echo "identical: $count files"
  exit 0
fi
# Every file that differs, by name; only binary script files may, and only in
# their storage.
mapfile -t differing < <(cd "$work/before" && for file in *; do
                           cmp -s "$file" "$work/after/$file" || echo "$file"; done)
only=$(diff -rq "$work/before" "$work/after" | grep '^Only in' || true)
if [ -n "$only" ]; then
  echo "$only" >&2
  echo "the written files differ" >&2
  exit 1
fi
for side in before after; do
  mkdir -p "$work/reread-$side/files" "$work/reread-$side/out"
done
for file in "${differing[@]}"; do
  case $file in
    *.ovr) ;;
    *) echo "differs: $file" >&2; diff "$work/before/$file" "$work/after/$file" | head -20 >&2
       echo "the written files differ" >&2; exit 1 ;;
  esac
  for side in before after; do cp "$work/$side/$file" "$work/reread-$side/files/$file"; done
done
for side in before after; do
  QT_HASH_SEED=0 QT_QPA_PLATFORM=offscreen "$before/bench/orvane_bench_written_files" \
    "$work/reread-$side/out" "$work/reread-$side/files"/* >/dev/null
  for file in "$work/reread-$side/out"/*; do
    perl -0777 -pi -e 's/DateModified="\d{8}T\d{6}"/DateModified="0"/g' "$file"
  done
done
unequal=0
for file in "${differing[@]}"; do
  read="files-$file.ovx"
  [ -e "$work/reread-before/out/$read" ] || read="files-$file.refused"
  if ! cmp -s "$work/reread-before/out/$read" "$work/reread-after/out/$read"; then
    echo "read back unequal: $file ($read)" >&2
    unequal=$((unequal + 1))
  fi
done
echo "byte-equal: $((count - ${#differing[@]})) files; equal as read back: $((${#differing[@]} - unequal)) of ${#differing[@]} binary files whose bytes differ"
printf '  %s\n' "${differing[@]}"
if [ "$unequal" -gt 0 ]; then
  echo "the written files differ" >&2
  exit 1
fi
