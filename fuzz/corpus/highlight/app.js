// app module
const re = /ab+c/i;
let s = `template ${x}
spans lines`;
function add(a, b) { return a / b / 2; }
/* block
   comment */
console.log("sum", add(1, 2.5), 'ok', null);
