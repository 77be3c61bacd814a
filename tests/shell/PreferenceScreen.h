#pragma once
// A screen for the preference tests: one check box directly on the container, one inside a panel.
#include <QCheckBox>
#include <QFrame>
#include <QWidget>

struct PreferenceScreen {
    QWidget container;
    QCheckBox* cbTopo = new QCheckBox(&container);
    QFrame* pnPainel = new QFrame(&container);
    QCheckBox* cbDentro = new QCheckBox(pnPainel);
    PreferenceScreen()
    {
        cbTopo->setObjectName("cbTopo");
        cbDentro->setObjectName("cbDentro");
    }
};
