# bash completion for quillory-cli: its commands, their options and the values that have a fixed set.
# Installed as /usr/share/bash-completion/completions/quillory-cli; it needs no helpers of bash-completion.

_quillory_cli() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    local commands="dump csv ics import-ics next due check dealt-with report lookahead calendar daily-check publish sync"
    local globals="--data --today --locale"
    local command="" k
    # The command is the first word that is not an option or an option's value.
    for ((k = 1; k < COMP_CWORD; k++)); do
        case ${COMP_WORDS[k]} in
            --data | --today | --locale) ((k++)) ;;
            -*) ;;
            *) command=${COMP_WORDS[k]}; break ;;
        esac
    done

    case $prev in
        --data | --out | --password-file)
            compopt -o filenames 2>/dev/null
            mapfile -t COMPREPLY < <(compgen -f -- "$cur")  # one name a line: names may hold spaces
            return ;;
        --locale) COMPREPLY=($(compgen -W "en-GB en-US de-DE fr-FR" -- "$cur")); return ;;
        --picture) COMPREPLY=($(compgen -W "none sky marble" -- "$cur")); return ;;
        --today | --date | --from | --days | --month | --format | --url | --user | --at | --id | --name)
            COMPREPLY=(); return ;;
    esac

    local options
    case $command in
        "")
            if [[ $cur == -* ]]; then
                COMPREPLY=($(compgen -W "--help --version $globals" -- "$cur"))
            else
                COMPREPLY=($(compgen -W "$commands" -- "$cur"))
            fi
            return ;;
        dump) options="" ;;
        csv | report) options="--out" ;;
        ics) options="--out --from --days" ;;
        import-ics)
            if [[ $cur != -* ]]; then
                compopt -o filenames 2>/dev/null
                mapfile -t COMPREPLY < <(compgen -f -- "$cur")
                return
            fi
            options="--dry-run" ;;
        next) options="--date --json" ;;
        due | check) options="--json --count --format" ;;
        dealt-with) options="--id --name" ;;
        lookahead) options="--from --days --out" ;;
        calendar) options="--month --sunday --picture --out" ;;
        daily-check) options="--at --off --show" ;;
        publish) options="--url --user --password-file" ;;
        sync) options="--url --user --password-file --allow-deletions" ;;
        *) COMPREPLY=(); return ;;
    esac
    COMPREPLY=($(compgen -W "$options --help $globals" -- "$cur"))
}

complete -F _quillory_cli quillory-cli
