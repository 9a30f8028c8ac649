#pragma once

#include "meetmodel/classes/Placings.h"
#include "meetmodel/classes/UnsavedResults.h"
#include "views/renderer/ResultListItem.h"

namespace tarvello {

/// The outcome of one race while it is being recorded: the rows not recorded yet, the finishing order, and a bucket for
/// each code. The rows are starters or member groups. Every step renumbers the order in the records themselves, and
/// can be undone until the store has it.
class ResultSheet
{
public:
    /// Undoes what was never stored. A screen can go in mid-edit, with its tab, and must leave no places behind that
    /// look stored.
    virtual ~ResultSheet();

    const Ref<ValueObjectCollection>& unrecorded() const { return m_unrecorded; }

    /// The first is the finishing order.
    const QList<Ref<ResultListItem>>& buckets() const { return m_buckets; }

    /// Sorts the race's rows into the lists afresh, and closes any gaps between their places.
    void load(const Ref<RaceVO>& race);

    /// Keeps the work in hand through a fetch or a delete, and drops the rows that have gone.
    void resume();

    /// Whether the entrants that have no starter in the round are listed too, on a sheet that can take them.
    void setIncludeAll(bool all);

    /// In a locked meet or a completed race nothing may be recorded or saved.
    bool isClosed() const;

    /// Records the row that `admit` brings into the race, if it answers one.
    void record(ResultListItem& bucket, const std::function<Ref<BaseVO>()>& admit);
    void takeBack(const Ref<BaseVO>& row);

    /// Moves a row of the finishing order, as `moveInOrder` does.
    void move(const Ref<BaseVO>& row, int before, bool deadHeat);

    bool hasChanges() const { return !m_unsaved.isEmpty(); }
    void discard() { m_unsaved.undo(); }

    /// Works out what follows from the order, and answers the results to store. Unless there are none, the sheet is
    /// saving until `endSave`.
    QList<Ref<ResultVO>> beginSave();
    void endSave(bool stored);
    bool isSaving() const { return m_saving; }

    /// An apply is waiting for the answer to the one before it.
    bool saveQueued = false;

protected:
    using Rows = QList<Ref<BaseVO>>;

    explicit ResultSheet(bool takesQualifiers);

    RaceVO& race() const { return *m_race; }
    FinishOrder finishOrder() const;

    /// The records that can be given a finish here.
    virtual Rows rows() const = 0;

    /// What else is listed as not recorded while all are included.
    virtual Rows outsiders() const { return {}; }

    /// Runs before the rows are sorted into the lists.
    virtual void prepare() {}

    /// Whether the row recorded last goes to the top of its bucket.
    virtual bool countsDown() const { return false; }
    virtual void renumber() = 0;

    /// Runs before each save.
    virtual void conclude() = 0;

    /// Gives a row a place, a code or neither, instead of whatever it had.
    virtual void setPosition(Finish& finish, int position) const;

private:
    void change(const std::function<void()>& work);
    void fillBuckets();
    void listUnrecorded();
    void leaveBucket(const Ref<BaseVO>& row);

    Ref<RaceVO> m_race;
    const Ref<ValueObjectCollection> m_unrecorded = std::make_shared<ValueObjectCollection>();
    QList<Ref<ResultListItem>> m_buckets;
    UnsavedResults m_unsaved;
    bool m_includeAll = false;
    bool m_saving = false;
};

/// Places the starters themselves.
class StarterSheet : public ResultSheet
{
public:
    StarterSheet()
        : ResultSheet(true)
    {
    }

private:
    Rows rows() const override;
    Rows outsiders() const override;
    bool countsDown() const override { return isElimination(race()); }
    void renumber() override { assignPlaces(finishOrder(), placesAhead(race())); }
    void conclude() override { numberPlacings(race(), finishOrder()); }
};

/// Places the member groups of the starters, from which the teams take their points.
class MemberSheet : public ResultSheet
{
public:
    MemberSheet()
        : ResultSheet(false)
    {
    }

private:
    Rows rows() const override;
    void prepare() override;
    void renumber() override;
    void conclude() override;
    void setPosition(Finish& finish, int position) const override;
};

} // namespace tarvello
