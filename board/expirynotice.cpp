/*
 * Turns the current expiry counts into one rich-text link, coloured by urgency, and hides itself
 * when there is no line to show. A click or the keyboard on the link calls the stored callback, if
 * one was given.
 */
#include "board/expirynotice.h"
#include "kit/look.h"

#include "core/board/boardsettings.h"
#include "kit/listpictures.h"

#include <QTimer>

ExpiryNotice::ExpiryNotice(QWidget* parent, std::function<void()> openBoard)
    : QLabel(parent), m_openBoard(std::move(openBoard)) {
    setObjectName(QStringLiteral("lblScadenze"));
    setFont(Look::VerdanaPixels(13, true));
    setAlignment(Qt::AlignCenter);
    setTextFormat(Qt::RichText);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    hide();
    connect(this, &QLabel::linkActivated, this, [this] {
        if (m_openBoard)
            m_openBoard();
    });
}

void ExpiryNotice::refresh() {
    const std::optional<ExpiryCounts> counts = CurrentExpiryCounts();
    const QString line = counts ? ExpiryLine(*counts, kStartMenuDays) : QString();
    setVisible(!line.isEmpty());
    // A line that is not empty proves that counts holds a value, so it is dereferenced below
    // without another test.
    if (line.isEmpty())
        return;
    // Red only when something needs doing.
    const bool anything = counts->total() > 0 || counts->expired > 0;
    setText(QStringLiteral("<a href=\"scadenzario\" style=\"color:%1;\">%2</a>")
                .arg((anything ? Look::Crimson : Look::DarkCyan).name(), line.toHtmlEscaped()));
    setAccessibleName(line);
    setAccessibleDescription(QStringLiteral("Apre lo scadenzario."));
    setToolTip(QStringLiteral("Apre lo scadenzario."));
}

void ExpiryNotice::refreshLater() {
    // The timer is bound to this label, so a pending refresh is dropped if the label is destroyed
    // first.
    QTimer::singleShot(0, this, &ExpiryNotice::refresh);
}
