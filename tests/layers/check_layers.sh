#!/bin/bash
# Fails when a product folder includes a header of a folder above it. The
# layers, lowest first; each may include its own headers and those before it.
#   check_layers.sh SOURCE_ROOT
set -eu
root=$1
layers=(framework catalogue platform engine install ui app)
status=0 checked=0
for ((i = 0; i < ${#layers[@]}; i++)); do
  dir=${layers[$i]}
  allowed=("${layers[@]:0:$((i + 1))}")
  for file in "$root/$dir"/*.cpp "$root/$dir"/*.h; do
    [ -e "$file" ] || continue
    while IFS= read -r target; do
      checked=$((checked + 1))
      folder=${target%%/*}
      # Only the product's own folders are layered; system headers and
      # resources/ (ids shared by the templates) are not.
      case " ${layers[*]} " in *" $folder "*) ;; *) continue ;; esac
      case " ${allowed[*]} " in
        *" $folder "*) ;;
        *) echo "layers: ${file#$root/} includes $target (above $dir)" >&2; status=1 ;;
      esac
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
  done
done
# A run that read no include at all checked nothing.
if [ "$checked" -eq 0 ]; then echo "layers: no include read under $root" >&2; exit 1; fi
echo "layers: $checked includes checked"
exit $status
