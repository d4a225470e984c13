# Types a command line into an interactive zsh with the completions of folder $1, presses Tab
# and prints what the terminal showed. $1: the folder of _zuvel, $2: the line.
zmodload zsh/zpty
zpty z zsh -f -i
zpty -w z "PROMPT='>'; fpath=($1 \$fpath); autoload -Uz compinit; compinit -u -D; bindkey -e"
zpty -w -n z "$2"$'\t'
sleep 1
zpty -w z $'\C-e; echo ZUVEL_DONE'
out=""
while zpty -r -t z line; do
    out+=$line
    [[ $out == *$'\n'ZUVEL_DONE* ]] && break
done
print -r -- "$out"
zpty -d z
