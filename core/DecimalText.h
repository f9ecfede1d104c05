#pragma once

// Numbers as the shortest decimal text that reads back as the same number,
// byte for byte as std::to_chars writes it (the OBJ files, the options'
// text, the inspector's lines). Floats are written by core/ShortestFloat.h
// but for the few magnitudes it leaves over; those, and doubles, by
// std::to_chars, or where the C++ library has none for floating point
// (emcc's) by rounding to ever more digits until the text reads back.
//
// Each writes at `first` and returns the end of the text; the buffer must
// hold 32 characters for the shortest forms (past the text's end, some may
// be scratch), 330 for ShortestFixed.

// As std::to_chars(first, last, value): fixed or scientific notation,
// whichever is shorter (fixed on a tie), "1e-05", "0.1", "-3".
char* ShortestDecimal(char* first, float value);
char* ShortestDecimal(char* first, double value);
// As std::to_chars(first, last, value, std::chars_format::fixed): "0.0001", "25".
char* ShortestFixed(char* first, double value);

// The rounding search that stands in for std::to_chars; the same results.
char* ShortestDecimalByRounding(char* first, float value);
char* ShortestDecimalByRounding(char* first, double value);
char* ShortestFixedByRounding(char* first, double value);
