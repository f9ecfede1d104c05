#pragma once

// A float's shortest decimal text that reads back as the same float, byte
// for byte as std::to_chars(first, last, value) writes it ("0.70710677",
// "1e-05", "134217728", "-0"), found with exact integer arithmetic: no
// library conversion and no reading back, so it is the same on every
// platform and quick enough for the OBJ files' hundreds of thousands of
// floats.
//
// Writes at `first`, which must have room for 32 characters (past the
// text's end, some of them are scratch), and returns the end of the text;
// returns null, having written nothing, for what it leaves to the
// caller: infinities, NaN, and magnitudes below 2^-119 (about 1.5e-36,
// subnormals included), where its integers would not fit in 128 bits.
char* ShortestFloat(char* first, float value);
