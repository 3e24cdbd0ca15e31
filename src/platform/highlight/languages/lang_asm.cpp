// Assembler dialects: 68HC11, ADSP-21xx, H8, HP48 (Saturn), LEGO RCX, x86.
#include "platform/highlight/languages/factories.h"

namespace cm::lang {

namespace {

// The base settings for every dialect below. Each factory copies this spec and overrides fields;
// an assignment replaces the whole list rather than adding to it. None of the dialects sets
// caseSensitive, so every one of them inherits false.
GenericSpec asmSpec() {
    GenericSpec s;
    s.caseSensitive = false;
    s.labels = true;
    s.lineComments = {{";"}};
    s.strings = {{"\"", "\""}, {"'", "'"}};
    // Because "." and "?" may start a word, dotted directives such as ".code" and ".386" can be
    // read as single words.
    s.wordStart = "A-Za-z_.?@";
    s.wordChars = "A-Za-z0-9_.?@$";
    return s;
}

} // namespace

std::unique_ptr<Syntax> makeX86(const AttributeMap& m) {
    GenericSpec s = asmSpec();
    // Three word groups, in the roles the assembler attribute list provides: instructions as
    // Keyword, registers as Keyword2 (shown as Register), and directives as Directive.
    s.words = {{Role::Keyword,
                "aaa aad aam aas adc add and call cbw cdq clc cld cli cmc cmp cmps cmpsb cmpsd cmpsw cmpxchg cwd "
                "cwde daa das dec div enter hlt idiv imul in inc ins int into iret ja jae jb jbe jc jcxz je jecxz "
                "jg jge jl jle jmp jna jnae jnb jnbe jnc jne jng jnge jnl jnle jno jnp jns jnz jo jp jpe jpo js jz "
                "lahf lds lea leave les lods lodsb lodsd lodsw loop loope loopne loopnz loopz mov movs movsb "
                "movsd movsw movsx movzx mul neg nop not or out outs pop popa popad popf popfd push pusha pushad "
                "pushf pushfd rcl rcr rep repe repne repnz repz ret retf rol ror sahf sal sar sbb scas scasb "
                "scasd scasw seta setb sete setg setl setne setz shl shr stc std sti stos stosb stosd stosw sub "
                "syscall test xchg xlat xor fld fst fstp fadd fsub fmul fdiv fild fistp fcom fcomp finit fwait"},
               {Role::Keyword2,
                "al ah ax eax rax bl bh bx ebx rbx cl ch cx ecx rcx dl dh dx edx rdx si esi rsi di edi rdi bp "
                "ebp rbp sp esp rsp r8 r9 r10 r11 r12 r13 r14 r15 cs ds es fs gs ss st xmm0 xmm1 xmm2 xmm3 xmm4 "
                "xmm5 xmm6 xmm7"},
               {Role::Directive,
                ".386 .486 .586 .686 .code .data .model .stack align assume bits byte db dd dq dt dw dword end "
                "endm endp ends equ extern extrn far global include label macro near offset org proc ptr public "
                "qword resb resd resq resw section segment short struc times tword word"}};
    // The spec is moved into the syntax together with the role map built from the language's
    // attribute list.
    return generic(std::move(s), m);
}

std::unique_ptr<Syntax> makeHC11(const AttributeMap& m) {
    GenericSpec s = asmSpec();
    // This replaces the base list, so ";" is repeated. "*" counts as a comment only in column 0,
    // which leaves "*" usable as an operator elsewhere.
    s.lineComments = {{"*", AtColumn0}, {";"}};
    s.numberPrefixes = {"$", "%", "@"};
    s.words = {{Role::Keyword,
                "aba abx aby adca adcb adda addb addd anda andb asl asla aslb asld asr asra asrb bcc bclr bcs "
                "beq bge bgt bhi bhs bita bitb ble blo bls blt bmi bne bpl bra brclr brn brset bset bsr bvc "
                "bvs cba clc cli clr clra clrb clv cmpa cmpb com coma comb cpd cpx cpy daa dec deca decb des "
                "dex dey eora eorb fdiv idiv inc inca incb ins inx iny jmp jsr ldaa ldab ldd lds ldx ldy lsl "
                "lsla lslb lsld lsr lsra lsrb lsrd mul neg nega negb nop oraa orab psha pshb pshx pshy pula "
                "pulb pulx puly rol rola rolb ror rora rorb rti rts sba sbca sbcb sec sei sev staa stab std "
                "stop sts stx sty suba subb subd swi tab tap tba test tpa tst tsta tstb tsx tsy txs tys wai "
                "xgdx xgdy"},
               {Role::Keyword2, "a b d x y sp pc ccr"},
               {Role::Directive, "bsz end equ fcb fcc fdb fill opt org rmb zmb"}};
    return generic(std::move(s), m);
}

std::unique_ptr<Syntax> makeADSP21xx(const AttributeMap& m) {
    GenericSpec s = asmSpec();
    // The whole list is replaced, so ";" is not a comment in this dialect; "!" is.
    s.lineComments = {{"!"}};
    // Braces are block comments here.
    s.blockComments = {{"{", "}"}, {"/*", "*/"}};
    s.preprocessor = "#";
    // Numbers are written with a radix prefix such as H#, B# or O#.
    s.numberPrefixes = {"H#", "B#", "O#"};
    s.words = {{Role::Keyword,
                "abs ashift by call clr clrbit dis do ena exp expadj idle if jump lshift modify nop norm not pop "
                "push rti rts set setbit sat toggle tglbit tstbit until forever ce eq ne gt ge lt le av ac neg "
                "pos mv true false"},
               {Role::Keyword2,
                "ax0 ax1 ay0 ay1 ar af mx0 mx1 my0 my1 mr mr0 mr1 mr2 mf si se sr sr0 sr1 sb px i0 i1 i2 i3 i4 "
                "i5 i6 i7 m0 m1 m2 m3 m4 m5 m6 m7 l0 l1 l2 l3 l4 l5 l6 l7 astat mstat sstat imask icntl ifc "
                "cntr rx0 rx1 tx0 tx1 dm pm io"},
               {Role::Directive, ".module .endmod .var .init .global .external .entry .const .port .include"}};
    return generic(std::move(s), m);
}

std::unique_ptr<Syntax> makeH8(const AttributeMap& m) {
    GenericSpec s = asmSpec();
    // The only dialect that sets sizeSuffixes.
    s.sizeSuffixes = true;
    // Drops "@" from the starting characters, while wordChars still comes from asmSpec and allows
    // "@" and "$" after the first character.
    s.wordStart = "A-Za-z_.?";
    s.numberPrefixes = {"H'", "B'", "D'", "O'"};
    s.words = {{Role::Keyword,
                "add adds addx and andc band bcc bclr beq bf bge bgt bhi bhs biand bild bior bist bixor ble blo "
                "bls blt bmi bne bnot bor bpl bra brn bset bsr bst bt btst bvc bvs bxor cmp daa das dec divxs "
                "divxu eepmov exts extu inc jmp jsr ldc mov movfpe movtpe mulxs mulxu neg nop not or orc pop "
                "push rotl rotr rotxl rotxr rte rts shal shar shll shlr sleep stc sub subs subx trapa xor xorc"},
               {Role::Keyword2,
                "r0 r1 r2 r3 r4 r5 r6 r7 r0h r1h r2h r3h r4h r5h r6h r7h r0l r1l r2l r3l r4l r5l r6l r7l e0 e1 "
                "e2 e3 e4 e5 e6 e7 er0 er1 er2 er3 er4 er5 er6 er7 sp ccr pc"},
               {Role::Directive,
                ".align .cpu .data .dataB .end .equ .export .global .import .include .org .res .sdata .section "
                ".space"}};
    return generic(std::move(s), m);
}

std::unique_ptr<Syntax> makeHP48(const AttributeMap& m) {
    GenericSpec s = asmSpec();
    // The list is replaced, so ";" is not a line comment here: "*" is one in column 0, and "%" is
    // one anywhere.
    s.lineComments = {{"*", AtColumn0}, {"%"}};
    s.numberPrefixes = {"#"};
    // Adding "=", "+" and "-" to both sets lets entries like "a=a+b", "st=0" and "d0=" scan as one
    // word each.
    s.wordStart = "A-Za-z_.?=+-";
    s.wordChars = "A-Za-z0-9_.?=+-";
    s.words = {{Role::Keyword,
                "a=0 a=a+b a=a+c a=b a=c a=dat0 a=dat1 b=0 b=a c=0 c=a c=b c=dat0 c=dat1 d0= d1= dat0=a dat0=c "
                "dat1=a dat1=c goc gonc goto gosub gosubl gosbvl golong govlng loop rtn rtnc rtncc rtnnc rtnsc "
                "rtnsxm rti setdec sethex st=0 st=1 xm=0 sb=0 sr=0 mp=0 p= reset config unconfig shutdn"},
               {Role::Keyword2, "a b c d d0 d1 p pc st hst rstk in out"},
               {Role::Directive, "abs assemble code con endcode equ include nibasc nibhex rel rpl :: ; end list"}};
    return generic(std::move(s), m);
}

std::unique_ptr<Syntax> makeLasm(const AttributeMap& m) {
    GenericSpec s = asmSpec();
    // Both ";" and "//" start line comments; "#" lines are marked as preprocessor.
    s.lineComments = {{";"}, {"//"}};
    s.preprocessor = "#";
    s.numberPrefixes = {"$"};
    s.words = {{Role::Keyword,
                "absv andv calls chk chkl decvjn decvjnl dels delt dir disp divv event float gout gpwr jmp jmpl "
                "mone monel monex monit mulv mute out playt plays playv playz pollm pwr remote sent setfb "
                "setv setw sgnv sound start stop stopsound subv sumv wait waitv"},
               {Role::Keyword2, "var timer const sensor motor counter"},
               {Role::Directive, "task endt sub ends org"}};
    return generic(std::move(s), m);
}

} // namespace cm::lang
