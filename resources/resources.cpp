// keeps the resource library non-empty
