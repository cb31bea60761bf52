// The print commands of the data and of the results, up to the print dialog: the author line
// stored in the sections and the kind of report recorded.
#pragma once

namespace flumen {

struct AppContext;

namespace print_kind {
constexpr int kData = 1;
constexpr int kResults = 2;
}  // namespace print_kind

// PrintDataCommand (kind 1) and PrintResultsCommand (kind 2) before FrmPRNR1 opens. True when
// the dialog may open; refused with the message, and nothing written, when the section file is
// missing, empty or damaged, or results are asked for and are not valid.
bool PreparePrint(AppContext& context, int printKind);

}  // namespace flumen
