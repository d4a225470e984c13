# bash completion for zuvel and zuvel-csv2log: host options with their values, file names
# where an option takes one. Plain bash: no helpers of the bash-completion package needed.

# The word being completed and the option it is the value of ("" when it is none), read from
# COMP_WORDS, where bash splits `--opt=value` into `--opt`, `=` and `value`.
_zuvel_word() {
    _zuvel_cur=${COMP_WORDS[COMP_CWORD]}
    _zuvel_opt=""
    local prev=""
    [ "$COMP_CWORD" -gt 0 ] && prev=${COMP_WORDS[COMP_CWORD - 1]}
    if [ "$_zuvel_cur" = "=" ]; then
        _zuvel_opt=$prev
        _zuvel_cur=""
    elif [ "$prev" = "=" ] && [ "$COMP_CWORD" -gt 1 ]; then
        _zuvel_opt=${COMP_WORDS[COMP_CWORD - 2]}
    elif [[ $prev == --* ]]; then
        _zuvel_opt="$prev "
    fi
}

# Offers the words of $1 that begin with the current word; options that take a value are
# offered with their `=` and no blank after it.
_zuvel_offer() {
    local IFS=$'\n'
    COMPREPLY=($(compgen -W "$1" -- "$_zuvel_cur"))
    if [ ${#COMPREPLY[@]} -eq 1 ] && [[ ${COMPREPLY[0]} == *= ]]; then
        compopt -o nospace 2>/dev/null
    fi
}

_zuvel_files() {
    local IFS=$'\n'
    COMPREPLY=($(compgen -f -- "$_zuvel_cur"))
    compopt -o filenames 2>/dev/null
}

_zuvel_dirs() {
    local IFS=$'\n'
    COMPREPLY=($(compgen -d -- "$_zuvel_cur"))
    compopt -o filenames 2>/dev/null
}

_zuvel() {
    _zuvel_word
    case $_zuvel_opt in
    --log | "--log " | --screen | "--screen " | --config | "--config ") _zuvel_files; return ;;
    --mount | "--mount ") _zuvel_dirs; return ;;
    --display | "--display ") _zuvel_offer $'auto\nwindow\nterminal\nnone'; return ;;
    --terminal-graphics | "--terminal-graphics ") _zuvel_offer $'auto\nsixels\nkitty\niterm\nsymbols'; return ;;
    --format | "--format ") _zuvel_offer $'text\njson\ncsv\noneline'; return ;;
    --date | "--date ") _zuvel_offer "last"; return ;;
    --report | "--report ") _zuvel_offer "last"; return ;;
    --drive | --clock | --keys | --scale | --cycle-day | --alert | "--drive " | "--clock " | \
        "--keys " | "--scale " | "--cycle-day ")
        COMPREPLY=(); return ;;
    esac
    if [[ $_zuvel_cur == -* ]]; then
        _zuvel_offer $'--log=\n--date=\n--display=\n--terminal-graphics=\n--mount=\n--drive=\n--clock=\n--keys=\n--screen=\n--scale=\n--report=\n--format=\n--alert\n--alert=\n--cycle-day=\n--config=\n--no-config\n--no-watch\n--help\n--version\n--'
    else
        _zuvel_files
    fi
}

_zuvel_csv2log() {
    _zuvel_word
    case $_zuvel_opt in
    --date-order | "--date-order ") _zuvel_offer $'ymd\nmdy\ndmy'; return ;;
    --columns | "--columns ") _zuvel_offer "date,time,duration,charge,name,phone"; return ;;
    esac
    if [[ $_zuvel_cur == -* ]]; then
        _zuvel_offer $'--check\n--force\n--date-order=\n--columns=\n--help'
    else
        _zuvel_files
    fi
}

complete -F _zuvel zuvel
complete -F _zuvel_csv2log zuvel-csv2log
