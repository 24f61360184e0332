#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class GameObject;
class Text;

/// The jobs panel of one construction level object: at start it writes the level's jobs, one per
/// line, under the heading "Complete The Following Tasks" and shows one progress dot per job. The
/// construction controllers later change the heading and colour the dots of finished jobs.
class JobsHandler : public Behaviour {
public:
    std::vector<std::string> jobs;      ///< the level's jobs, in order
    std::vector<Ref<GameObject>> dots;  ///< one dot per job, each with an Image the controllers colour
    Ref<Text> jobsTextBox;              ///< the job list
    Ref<Text> jobsHeadingTextBox;       ///< the heading above the list

    void Start() override;
};

}  // namespace gw
