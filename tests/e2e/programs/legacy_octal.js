// Legacy octal and leading-zero decimal literals of sloppy scripts.
console.log(010, 0777, 00, 08, 09.5, 019, 010 === 8, -010);
