// The library that carries one program's icon as resources under :/icon, one PNG a size; the
// kit's application object gives every window of the program that icon.
