package demo;
/** Entry point. */
@SuppressWarnings("unused")
public class Main {
    /* block */
    public static void main(String[] args) {
        char c = 'x';
        long n = 0xFFL + 1_000;
        String t = "tab\t";
        if (args.length > 0) return; // done
    }
}
