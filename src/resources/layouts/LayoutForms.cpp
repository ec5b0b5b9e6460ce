/*
 * Builds the uic form chosen by number onto a fresh, unshown QWidget and hands ownership of that
 * widget to the caller.
 */
#include "resources/layouts/LayoutForms.h"

#include "ui_TStyle0.h"
#include "ui_TStyle1.h"
#include "ui_TStyle2.h"
#include "ui_TStyle3.h"
#include "ui_TStyle4.h"
#include "ui_TStyle5.h"

namespace {

template <typename Form>
std::unique_ptr<QWidget> Build()
{
    auto widget = std::make_unique<QWidget>();
    Form form;
    // The form object dies on return, but the controls setupUi created stay behind as children of
    // the widget.
    form.setupUi(widget.get());
    return widget;
}

} // namespace

std::unique_ptr<QWidget> CreateLayoutForm(int number)
{
    switch (number) {
    case 0: return Build<Ui::TStyle0>();
    case 1: return Build<Ui::TStyle1>();
    case 2: return Build<Ui::TStyle2>();
    case 3: return Build<Ui::TStyle3>();
    case 4: return Build<Ui::TStyle4>();
    case 5: return Build<Ui::TStyle5>();
    default: return nullptr;
    }
}
