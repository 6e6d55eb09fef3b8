/*
 * Splits a status poll into collect() and request() over one TBoxSession, keeping the outstanding
 * reply in m_pending, so each collect() sees the previous request().
 */
#include "statuspoller.h"

#include "boxsession.h"

TStatusPoller::TStatusPoller(TBoxSession &box)
    : m_box(box)
{
}

QString TStatusPoller::reopen(const QByteArray &portName)
{
    return m_box.isOpen() ? QString() : m_box.Open(portName);
}

TStatusPoll TStatusPoller::collect()
{
    TStatusPoll poll;
    poll.answered = m_box.Await(m_pending);
    poll.received = m_pending.received();
    if (poll.answered)
        poll.record = m_pending.bytes();
    return poll;
}

void TStatusPoller::request()
{
    m_pending = m_box.ReadStatus();
}
