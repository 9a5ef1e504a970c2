# The core's sources, by folder, lowest idea first: the library (core/CMakeLists.txt) and the
# fuzzers' instrumented copy (fuzz/) build this one list. A new file is added here by hand.
set(velquor_core_sources
    htmlescape.h
    number/x87.h number/extended.h number/number.h
    number/errors.h number/errors.cpp
    number/numberscan.h number/numtext.h number/numtext.cpp number/numtext_internal.h number/numtext_powers.h
    matrix/limits.h matrix/limits.cpp matrix/cellmatrix.h
    matrix/textgrid.h matrix/textgrid.cpp
    matrix/slots.h matrix/slots.cpp
    determinant/engine.h determinant/engine.cpp
    determinant/textarithmetic.h
    determinant/rationalarithmetic.h determinant/rationalarithmetic.cpp
    determinant/determinant.h determinant/determinant.cpp
    determinant/elimination.h determinant/elimination.cpp
    determinant/exactvalue.h determinant/exactvalue.cpp
    determinant/exactelimination.h determinant/exactelimination.cpp
    determinant/exactreplay.h determinant/exactreplay.cpp
    determinant/strategies.h determinant/strategies.cpp
    determinant/exactmatrix.h determinant/exactmatrix.cpp
    methods/rationalmatrix.h methods/rationalmatrix.cpp
    methods/sarrus.h methods/sarrus.cpp
    methods/laplace.h methods/laplace.cpp
    methods/chio.h methods/chio.cpp
    steps/pieces.h steps/notation.h steps/notation.cpp
    steps/condition.h steps/condition.cpp
    steps/analysis.h steps/analysis.cpp
    steps/narration.h steps/narration.cpp
    steps/numbershape.h steps/numbershape.cpp
    steps/plaintext.h steps/plaintext.cpp
    steps/latex.h steps/latex.cpp
    steps/richtext.h steps/richtext.cpp
    steps/pivotednarration.h steps/pivotednarration.cpp
    steps/methodsteps.h steps/methodsteps.cpp
    experiment/random.h experiment/random.cpp
    experiment/experiment.h experiment/experiment.cpp
    experiment/singularcount.h experiment/singularcount.cpp
    experiment/statistics.h experiment/statistics.cpp
    experiment/int128.h experiment/summary.h experiment/summary.cpp
    experiment/report.h experiment/report.cpp
    practice/exercise.h practice/exercise.cpp
    practice/practice.h practice/practice.cpp
    practice/methodpractice.h practice/methodpractice.cpp
    undo/undohistory.h undo/undohistory.cpp
)
list(TRANSFORM velquor_core_sources PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
