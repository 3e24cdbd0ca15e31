# Tcl sample
proc greet {name} {
    set msg "Hello, $name"; # trailing comment
    puts $msg
    return [string length $msg]
}
button .b -text "Go" -command {greet World}
pack .b
