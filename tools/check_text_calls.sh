#!/usr/bin/env bash
# Fails, naming file and line, where the program's sources (not its tests) call an
# ANSI text function of the system, use an ANSI record or class name, or name CP_ACP:
# the program hands the system UTF-16 made by code page 936 (text/wide_text.h), never
# text in the system's own code page. The exceptions below carry no text of the
# program (text/wide_text.h lists them too).
#   tools/check_text_calls.sh [SOURCE_ROOT]
set -euo pipefail
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
folders=(text ui web regex search links graphics skin app gallery)

# file:function pairs allowed: WinINet's agent, host, path and header lines are
# ASCII by the time they are passed (the keyword is percent-encoded UTF-8).
allowed=(
  web/web_request.cpp:InternetOpenA
  web/web_request.cpp:InternetConnectA
  web/web_request.cpp:HttpOpenRequestA
  web/web_request.cpp:HttpSendRequestA
  web/web_request.cpp:HttpQueryInfoA
  web/web_request.cpp:InternetQueryOptionA
  web/web_request.cpp:InternetSetOptionA
  web/dropped_connection.cpp:InternetQueryOptionA
)

# A call of a function whose name ends in the ANSI "A" (SendMessageA(, DrawTextA(, ...),
# an ANSI record, or an ANSI class-name or resource macro.
calls='\b[A-Z][A-Za-z0-9]*[a-z0-9]A[[:space:]]*\('
records='\b(LOGFONT|TEXTMETRIC|LVITEM|LVCOLUMN|HDITEM|TVITEM|TCITEM|TBBUTTONINFO|OPENFILENAME|WNDCLASS|WNDCLASSEX|CREATESTRUCT|MENUITEMINFO|TTTOOLINFO|TOOLINFO|NMTTDISPINFO|NMLVDISPINFO|WIN32_FIND_DATA|STARTUPINFO|SHELLEXECUTEINFO|BROWSEINFO|CHOOSEFONT)A\b'
macros='\b(WC_[A-Z]+|[A-Z]+_CLASS|TOOLBARCLASSNAME|STATUSCLASSNAME|TOOLTIPS_CLASS|MAKEINTRESOURCE)A\b'
pattern="$calls|$records|$macros|\\bCP_(THREAD_)?ACP\\b"

found=0
while IFS= read -r -d '' file; do
  relative="${file#"$root"/}"
  # Comments say what a call does and may name the ANSI form; only code counts.
  while IFS=: read -r line text; do
    hits="$(grep -oE "$pattern" <<<"$text" | sed -E 's/[[:space:]]*\($//' || true)"
    while IFS= read -r hit; do
      [ -n "$hit" ] || continue
      ok=""
      for pair in "${allowed[@]}"; do [ "$pair" = "$relative:$hit" ] && ok=1; done
      [ -n "$ok" ] && continue
      echo "$relative:$line: $hit"
      found=1
    done <<<"$hits"
  done < <(sed -E 's#^[[:space:]]*//.*$##; s#[[:space:]]//[^"]*$##' "$file" | grep -nE "$pattern" || true)
done < <(cd "$root" && for f in "${folders[@]}"; do [ -d "$f" ] && find "$root/$f" -type f \( -name '*.cpp' -o -name '*.h' \) -print0; done)

if [ "$found" != 0 ]; then
  echo "check_text_calls: ANSI text calls or CP_ACP outside the listed exceptions (use the W call with text/wide_text.h)" >&2
  exit 1
fi
echo "check_text_calls: no ANSI text calls outside the listed exceptions"
