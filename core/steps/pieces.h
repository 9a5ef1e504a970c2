#pragma once

// The builders of a sentence's typed pieces and of the blocks that hold them, shared by the narrations of the precision lesson and
// of the school's methods.

#include "core/steps/narration.h"

#include <string>
#include <utility>

namespace core::pieces {

inline StepPiece piece(StepPiece::Kind kind, std::string text = {}, int row = 0, int col = 0, int stage = 0)
{
    StepPiece p;
    p.kind = kind;
    p.text = std::move(text);
    p.row = row;
    p.col = col;
    p.stage = stage;
    return p;
}
inline StepPiece words(std::string text)
{
    return piece(StepPiece::Kind::Words, std::move(text));
}
inline StepPiece number(std::string text)
{
    return piece(StepPiece::Kind::Number, std::move(text));
}
inline StepPiece operand(std::string text)
{
    return piece(StepPiece::Kind::Operand, std::move(text));
}
inline StepPiece symbol(std::string text)
{
    return piece(StepPiece::Kind::Symbol, std::move(text));
}

inline StepBlock heading(StepSentence sentence)
{
    StepBlock block;
    block.kind = StepBlock::Kind::Heading;
    block.sentence = std::move(sentence);
    return block;
}
inline StepBlock sentence(StepSentence pieces)
{
    StepBlock block;
    block.sentence = std::move(pieces);
    return block;
}

} // namespace core::pieces
