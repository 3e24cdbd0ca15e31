(* list utilities (* nested *) *)
fun length [] = 0
  | length (_ :: xs) = 1 + length xs
val c = #"a"
val s = "tab\t" ^ Int.toString ~3
datatype 'a tree = Leaf | Node of 'a tree * 'a * 'a tree
