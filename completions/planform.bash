# bash completion for planform: its options, and file names for --svg, --avl, --tail, --masses
# and the wing files.
# Installed as share/bash-completion/completions/planform, where bash-completion loads it
# the first time planform is completed; it needs nothing from bash-completion itself.

_planform() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=
    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}

    # Options that take a value, and what the value is: a file, or a number (left to the user).
    local option= prefix=
    if [[ $cur == = && $prev == --* ]]; then
        # bash splits --svg=NAME at the = when COMP_WORDBREAKS holds it (the default):
        # the words are then "--svg", "=" and "NAME".
        option=$prev cur=
    elif [[ $prev == = ]] && ((COMP_CWORD > 1)); then
        option=${COMP_WORDS[COMP_CWORD - 2]}
    elif [[ $cur == --*=* ]]; then
        option=${cur%%=*} prefix=${cur%%=*}= cur=${cur#*=}
    elif [[ $prev == --svg || $prev == --avl || $prev == --balance || $prev == --tail ||
        $prev == --static-margin || $prev == --tail-efficiency || $prev == --tail-height ||
        $prev == --symmetry-plane || $prev == --frame || $prev == --method ||
        $prev == --lattice || $prev == --masses || $prev == --ballast-at ||
        $prev == --trim-lift || $prev == --airfoils ]]; then
        option=$prev
    elif [[ $prev == -[!-]* ]]; then
        # A group of short options (-qs): the first letter that takes a value takes the
        # rest of the word, or the next word when it is the last letter.
        local group=${prev#-} i
        for ((i = 0; i < ${#group}; ++i)); do
            case ${group:i:1} in
                s | b | m)
                    ((i == ${#group} - 1)) && option=-${group:i:1}
                    break
                    ;;
            esac
        done
    fi

    # After --, every word is a wing file.
    local i options_end=0
    for ((i = 1; i < COMP_CWORD; ++i)); do
        [[ ${COMP_WORDS[i]} == -- ]] && options_end=1 && break
    done

    case $option in
        --balance | -b | --static-margin | -m | --tail-efficiency | --tail-height | --lattice | \
            --symmetry-plane | --ballast-at | --trim-lift)
            COMPREPLY=()
            return
            ;;
        --frame)
            mapfile -t COMPREPLY < <(compgen -W "first-station typed" -- "$cur")
            if [[ -n $prefix ]]; then
                COMPREPLY=("${COMPREPLY[@]/#/$prefix}")
            fi
            return
            ;;
        --method)
            mapfile -t COMPREPLY < <(compgen -W "lattice formula" -- "$cur")
            if [[ -n $prefix ]]; then
                COMPREPLY=("${COMPREPLY[@]/#/$prefix}")
            fi
            return
            ;;
        --airfoils)
            mapfile -t COMPREPLY < <(compgen -d -- "$cur")
            if [[ -n $prefix ]]; then
                COMPREPLY=("${COMPREPLY[@]/#/$prefix}")
            fi
            return
            ;;
        --svg | -s | --avl | --tail | --masses) ;;
        *)
            if ((!options_end)) && [[ $cur == -* ]]; then
                local options="--details --balance= --quiet --svg= --svg-both-halves --csv --json --no-warnings
                    --panels --neutral-point --static-margin= --tail= --tail-efficiency=
                    --tail-height= --symmetry-plane= --frame= --method= --lattice= --avl=
                    --masses= --ballast-at= --trim-lift= --airfoils=
                    --help --version -d -b -q -s -w -p -n -m -h"
                mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
                if ((${#COMPREPLY[@]} == 1)) && [[ ${COMPREPLY[0]} == *= ]]; then
                    compopt -o nospace 2>/dev/null
                fi
                return
            fi
            ;;
    esac

    # A file name: the drawing's, the AVL file's, the tail's, the masses' or a wing file's.
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
    if [[ -n $prefix ]]; then
        COMPREPLY=("${COMPREPLY[@]/#/$prefix}")
    fi
}

complete -F _planform planform
