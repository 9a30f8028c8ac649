#pragma once

#include "model/vo/BaseVO.h"
#include "platform/base/Payload.h"
#include "platform/events/Event.h"

namespace tarvello {

/// The one event by which a screen speaks upward. It bubbles; its type picks the listener and its action the request.
class AppEvent : public Event
{
public:
    // The channels.
    static constexpr auto VIEW_TYPE = "viewevent"_L1;                    ///< To the screen's own mediator.
    static constexpr auto APP_TYPE = "appevent"_L1;                      ///< To the router of the screen's tab.
    static constexpr auto VIEW_NAVIGATOR_TYPE = "viewnavigatorevent"_L1; ///< To the same router: go back.
    static constexpr auto CMD_TYPE = "commandevent"_L1; ///< To the screen's own mediator: start a long command.

    // Types without an action, heard by the top-level mediator.
    static constexpr auto VIEW_ACTIVATED = "viewactivated"_L1;    ///< Data: the screen's new mediator.
    static constexpr auto VIEW_DEACTIVATED = "viewdeacivated"_L1; ///< Data: the screen.
    static constexpr auto SHOW_HOME = "showhome"_L1;
    static constexpr auto SHOW_OPTIONS = "showoptions"_L1;
    static constexpr auto SHOW_LOGIN = "showlogin"_L1;
    static constexpr auto LOGOUT = "logout"_L1;

    static constexpr auto FATAL_ERROR = "fatalapperror"_L1;

    // Routes. The data is the next screen's owner; `related` is a `ViewContext` to copy from.
    static constexpr auto IMPORT_MEET = "importdata"_L1;
    static constexpr auto SHOW_MEET_EVENTS = "showmeetevents"_L1;
    static constexpr auto SHOW_MEET_COMPETITORS = "showmeetcompetitors"_L1;
    static constexpr auto SHOW_PRICING = "showpricing"_L1;
    static constexpr auto SHOW_ROUNDS = "showrounds"_L1;
    static constexpr auto SHOW_ENTRANTS = "showentrants"_L1;
    static constexpr auto SHOW_RACES = "showraces"_L1;
    static constexpr auto SHOW_ROUND_STARTERS = "showroundstarters"_L1;
    static constexpr auto SHOW_RACE_STARTERS = "showracestarters"_L1;
    static constexpr auto SHOW_RACE_RESULTS = "showraceresults"_L1;
    static constexpr auto SHOW_RACE_COMPETITOR_RESULTS = "showracecompetitorresults"_L1;
    static constexpr auto SHOW_COMPETITOR_MEETS = "showcompetitormeets"_L1;
    static constexpr auto SHOW_COMPETITOR_EVENTS = "showcompetitorevents"_L1;
    static constexpr auto SHOW_CART = "showcart"_L1;
    static constexpr auto SHOW_CHECKOUT = "showcheckout"_L1;
    static constexpr auto SELECT_MEET = "selectmeet"_L1;
    static constexpr auto SELECT_COMPETITOR = "selectcompetitor"_L1;
    static constexpr auto SELECT_MEET_COMPETITOR = "selectmeetcompetitor"_L1;
    static constexpr auto SELECT_ENTRANT = "selectentrant"_L1;
    static constexpr auto SELECT_MEET_EVENT = "selectmeetevent"_L1;
    static constexpr auto SELECT_CLUB = "selectclub"_L1;
    static constexpr auto SELECT_ALLEY_TYPE = "selectalleytype"_L1;
    static constexpr auto SELECT_RACE = "selectrace"_L1;
    static constexpr auto CREATE_DB = "recreateDB"_L1;

    // Going back.
    static constexpr auto POP_VIEW = "popview"_L1;
    static constexpr auto POP_TO_TOP_VIEW = "poptotopview"_L1;

    // Long commands. The data is the event or the round.
    static constexpr auto GENERATE_ROUNDS = "generaterounds"_L1;
    static constexpr auto PRE_DRAW_EVENT = "predrawevent"_L1;
    static constexpr auto GENERATE_DRAWS = "generatedraws"_L1;

    // The requests of every list screen.
    static constexpr auto SELECT_DETAIL = "selectdetail"_L1;
    static constexpr auto SHOW_DETAIL = "showdetail"_L1;
    static constexpr auto SHOW_LIST = "showlist"_L1;
    static constexpr auto ADD_DETAIL = "adddetail"_L1;
    static constexpr auto UPDATE_DETAIL = "updatedetail"_L1;
    static constexpr auto DELETE_DETAIL = "deletedetail"_L1;
    static constexpr auto DISCARD_DETAIL = "discarddetail"_L1;
    static constexpr auto DO_SELECT = "doselect"_L1;
    static constexpr auto CANCEL_SELECT = "cancelselect"_L1;
    static constexpr auto REFRESH = "refresh"_L1;
    static constexpr auto SHOW_MESSAGE = "showmessage"_L1; ///< Related: an `Error` with the text.
    static constexpr auto ADD_TO_CART = "addtocart"_L1;

    // The requests of single screens.
    static constexpr auto UPDATE_STATUS = "updatestatus"_L1;
    static constexpr auto CHECK_IN_MEET_COMPETITOR = "checkinmeetcompetitor"_L1;
    static constexpr auto CHECK_IN_ENTRANT = "checkinentrant"_L1;
    static constexpr auto LOAD_MEET_EVENT = "loadmeetevent"_L1;
    static constexpr auto UPDATE_ENTRANT = "updateentrant"_L1;
    static constexpr auto ADD_ENTRANT = "addentrant"_L1;
    static constexpr auto REMOVE_ENTRANT_COMPETITOR = "removeentrantcompetitor"_L1;
    static constexpr auto ADD_RESULT = "addresult"_L1;
    static constexpr auto UPDATE_RESULT = "updateresult"_L1;
    static constexpr auto CHECK_IN_RESULT = "checkinresult"_L1;
    static constexpr auto ADD_RESULT_COMPETITOR = "addresultcompetitor"_L1;
    static constexpr auto UPDATE_RESULT_COMPETITOR = "updateresultcompetitor"_L1;
    static constexpr auto REMOVE_RESULT_COMPETITOR = "removeresultcompetitor"_L1;
    static constexpr auto UPDATE_RACE = "updaterace"_L1;
    static constexpr auto REORDER_RACES = "reorderraces"_L1; ///< Data: the round's races in their new order.
    static constexpr auto UPDATE_RACE_DNS_RESULT = "updateracedidnotstartresult"_L1;
    static constexpr auto IMPORT_FROM_FILE = "importfromfile"_L1;
    static constexpr auto IMPORT_FIELDS_MATCHED = "importfieldsmatched"_L1;
    static constexpr auto IMPORT_CANCEL = "importcancel"_L1;
    static constexpr auto IMPORT_CLOSED = "importclosed"_L1;
    static constexpr auto GET_PROFILES = "getprofiles"_L1;
    static constexpr auto LOGIN = "login"_L1;
    static constexpr auto REGISTER = "register"_L1;
    static constexpr auto CANCEL = "cancel"_L1;
    static constexpr auto CREATE_ACCOUNT = "createaccount"_L1;
    static constexpr auto REMOVE_FROM_CART = "removefromcart"_L1;
    static constexpr auto CHANGE_CART_QTY = "changecartqty"_L1;

    // Reserved: nothing sends or hears these.
    static constexpr auto APP_NAVIGATOR_TYPE = "appnavigatorevent"_L1;
    static constexpr auto PUSH_VIEW = "pushview"_L1;
    static constexpr auto RETURNED_OBJECT = "returnedobject"_L1;
    static constexpr auto UPDATE_MEET_COMPETITOR = "updatemeetcompetitor"_L1;
    static constexpr auto UPDATE_ROUND = "updateround"_L1;
    static constexpr auto ADD_ENTRANT_COMPETITOR = "addentrantcompetitor"_L1;
    static constexpr auto PROCESS_RFID = "processrfid"_L1;
    static constexpr auto SHOW_NEXT_VIEW = "shownextview"_L1;
    static constexpr auto SHOW_PRIOR_VIEW = "showpriorview"_L1;
    static constexpr auto BT_CUSTOMER_CREATED = "btcustomercreated"_L1;
    static constexpr auto BT_TRANSACTION_COMPLETE = "bttransactioncomplete"_L1;

    explicit AppEvent(const QString& type, QString action = {}, Payload data = {}, Payload related = {},
                      Ref<BaseVO> owner = nullptr)
        : Event(type, Bubbles)
        , action(std::move(action))
        , data(std::move(data))
        , related(std::move(related))
        , owner(std::move(owner))
    {
    }

    const QString action;
    const Payload data;
    const Payload related;
    const Ref<BaseVO> owner; ///< The record on whose behalf the request is made.
};

} // namespace tarvello
