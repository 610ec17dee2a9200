// Labels, nested and side by side, at the top level of a module and inside functions; and a
// default export written as `x as default`.
const found = [];
outerLoop: for (let row = 0; row < 4; row++) {
  innerLoop: for (let column = 0; column < 4; column++) {
    if (column === row) continue outerLoop;
    if (row === 3) break outerLoop;
    if (column > 1) break innerLoop;
    found.push(`${row}${column}`);
  }
}
secondBlock: {
  found.push("block");
  if (found.length > 0) break secondBlock;
  found.push("unreachable");
}

function labelledSearch(matrixRows, wanted) {
  let position = null;
  searchRows: for (let i = 0; i < matrixRows.length; i++) {
    searchColumns: for (let j = 0; j < matrixRows[i].length; j++) {
      if (matrixRows[i][j] < 0) continue searchRows;
      if (matrixRows[i][j] === wanted) {
        position = [i, j];
        break searchRows;
      }
      if (matrixRows[i][j] > 100) break searchColumns;
    }
  }
  const inner = () => {
    searchRows: for (const r of matrixRows) {
      for (const value of r) if (value === wanted) break searchRows;
    }
    return "inner done";
  };
  return [position, inner()];
}

export { labelledSearch as default, found };
