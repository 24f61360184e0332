#include "construction/register_types.h"

#include "construction/arrow_controller.h"
#include "construction/enable_when_all_enable.h"
#include "construction/jobs_handler.h"
#include "construction/to_do_list.h"
#include "platform/engine_types.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/text.h"

namespace gw {

namespace {

void RegisterJobsPanelAndArrows(TypeRegistry& r) {
    r.Component<JobsHandler>("JobsHandler")
        .Base<Behaviour>()
        .Field("jobs", &JobsHandler::jobs)
        .Field("dots", &JobsHandler::dots)
        .Field("jobsTextBox", &JobsHandler::jobsTextBox)
        .Field("jobsHeadingTextBox", &JobsHandler::jobsHeadingTextBox);
    r.Component<ArrowController>("ArrowController")
        .Base<Behaviour>()
        .Field("NextArrow", &ArrowController::NextArrow);
    r.Component<EnableWhenAllEnable>("EnableWhenAllEnable")
        .Base<Behaviour>()
        .Field("ToCheck", &EnableWhenAllEnable::ToCheck)
        .Field("ToEnable", &EnableWhenAllEnable::ToEnable)
        .Field("SelfDestructAfter", &EnableWhenAllEnable::SelfDestructAfter);
}

void RegisterToDoList(TypeRegistry& r) {
    using TextObject = ToDoList::TextObject;
    r.Struct<TextObject>("TextObject")
        .Field("s", &TextObject::s)
        .Field("state", &TextObject::state)
        .Field("show", &TextObject::show)
        .Field("deleteQuestion", &TextObject::deleteQuestion);
    r.Component<ToDoList>("ToDoList")
        .Base<Behaviour>()
        .Field("title", &ToDoList::title)
        .Field("textList", &ToDoList::textList)
        .Method("CreateNewText", &ToDoList::CreateNewText)
        .Method("RequestDelete", &ToDoList::RequestDelete)
        .Method("DeleteText", &ToDoList::DeleteText)
        .Method("SortText", &ToDoList::SortText)
        .Method("MoveUp", &ToDoList::MoveUp)
        .Method("MoveDown", &ToDoList::MoveDown);
}

}  // namespace

void RegisterConstructionTypes() {
    RegisterEngineTypes();
    TypeRegistry& r = TypeRegistry::Get();
    if (r.Find<JobsHandler>()) return;
    RegisterJobsPanelAndArrows(r);
    RegisterToDoList(r);
}

}  // namespace gw
