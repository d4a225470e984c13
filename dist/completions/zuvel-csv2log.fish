# fish completion for zuvel-csv2log.
complete -c zuvel-csv2log -l check -d 'check a log'
complete -c zuvel-csv2log -l force -d 'overwrite the output'
complete -c zuvel-csv2log -l date-order -x -a 'ymd mdy dmy' -d 'order of a date with the year last'
complete -c zuvel-csv2log -l columns -x -a 'date,time,duration,charge,name,phone' -d 'the columns of a file without a header'
complete -c zuvel-csv2log -l help -d 'usage'
