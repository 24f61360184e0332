#include "construction/jobs_handler.h"

#include <cstddef>

#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace gw {

namespace {

/// The jobs joined by single line breaks, without a trailing one.
std::string JoinLines(const std::vector<std::string>& lines, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) out += '\n';
        out += lines[i];
    }
    return out;
}

/// Shows or hides dot `index`; a panel with fewer dots, or an empty slot, is left as it is.
void ShowDot(const std::vector<Ref<GameObject>>& dots, std::size_t index, bool show) {
    if (index < dots.size() && dots[index]) dots[index]->SetActive(show);
}

}  // namespace

void JobsHandler::Start() {
    if (jobsHeadingTextBox) jobsHeadingTextBox->SetText("Complete The Following Tasks");

    const std::size_t n = jobs.size();
    if (n == 0) return;

    // Panels are laid out for one, two, three or five jobs; any other count shows the first job
    // alone, as a one-job level would.
    std::size_t lines = 1;
    if (n == 2 || n == 3 || n == 5) lines = n;

    if (jobsTextBox) jobsTextBox->SetText(JoinLines(jobs, lines));

    if (lines == 5) {
        for (std::size_t i = 0; i < dots.size(); ++i) ShowDot(dots, i, true);
        return;
    }
    for (std::size_t i = 0; i < 3; ++i) ShowDot(dots, i, i < lines);
}

}  // namespace gw
