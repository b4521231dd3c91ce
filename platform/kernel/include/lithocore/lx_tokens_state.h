/* Tokens of the state side of the kernel: session settings, partitions and marks,
   attributes, part files, tracking and reports. Included by <lithocore/lx_tokens.h>. */
#ifndef LITHOCORE_LX_TOKENS_STATE_H
#define LITHOCORE_LX_TOKENS_STATE_H

#ifdef __cplusplus
extern "C" {
#endif

/* Class codes of state entities the main class table does not name. */
enum {
    /* These codes start above 32767, so a signed 16-bit field cannot hold them. 50543 has no name
       in the run, so a check for this family should compare with the named codes and not with the
       two ends. */
    LX_CLASS_kwm_plate = 50540,
    LX_CLASS_kwm_joint = 50541,
    LX_CLASS_kwm_feature = 50542,
    LX_CLASS_kwm_attdef = 50544,
    LX_CLASS_kwm_cref = 50545,
    /* This code and the next continue the 6000 range of the main class table, whose highest code
       there is 6005 for groups. A new class in either header has to avoid the codes of both,
       because class codes from the two tables are used side by side. */
    LX_CLASS_appitem = 6010,
    LX_CLASS_report = 6011
};

/* Threading formats of the session's threading record. */
enum {
    /* Disabled is a token of its own and not 0, so a record that is merely zeroed holds none of
       the three formats. The field has to be set explicitly, even to turn threading off. */
    LX_thread_disabled_c = 21010,
    LX_thread_per_processor_c = 21011,
    LX_thread_absolute_c = 21012
};

/* Part file formats. */
enum {
    LX_transmit_format_text_c = 18220,
    LX_transmit_format_binary_c = 18225
};

/* Receive options: identifiers taken from the file; an existing definition of
   the same name wins over the file's. */
enum {
    /* The two receive options are independent of each other: one concerns identifiers, the other
       concerns attribute definitions whose names clash. They are not alternatives of a single
       choice. */
    LX_receive_identifiers_c = 23440,
    LX_receive_attdef_existing_c = 25100
};

/* Attribute definition classes and field kinds. */
enum {
    LX_ATTDEF_class_data_c = 5801,
    LX_ATTDEF_class_tracked_c = 5806
};
/* The field kinds form an unbroken run, so kind minus 5901 gives an index from 0 to 9: a real
   field gives 1 and a ustring field gives 9. Inserting a kind in the middle would shift the
   meaning of the kinds after it, so add new ones at the end. */
enum {
    LX_ATTRIB_field_integer_c = 5901,
    LX_ATTRIB_field_real_c = 5902,
    LX_ATTRIB_field_string_c = 5903,
    LX_ATTRIB_field_vector_c = 5904,
    LX_ATTRIB_field_coordinate_c = 5905,
    LX_ATTRIB_field_direction_c = 5906,
    LX_ATTRIB_field_axis_c = 5907,
    /* Holds its place in the run, so that pointer stays 5909 and ustring stays 5910. Removing the
       name would leave a hole in a table indexed by kind. */
    LX_ATTRIB_field_reserved_c = 5908,
    LX_ATTRIB_field_pointer_c = 5909,
    LX_ATTRIB_field_ustring_c = 5910
};

/* Callback registration: keep an existing registration, or replace it. */
enum {
    LX_ATTDEF_cb_keep_c = 22050,
    LX_ATTDEF_cb_replace_c = 22051
};

/* Group class token: a group may hold entities of any class. */
enum { LX_GROUP_class_any_c = 1000 };

/* Partition mark goto: restore the mark's state exactly. */
enum { LX_PMARK_goto_exact_c = 26290 };

/* Topology tracking kinds. */
enum {
    /* The first four kinds have counterparts in the lists of LXT_rebuild_events_t: deleted,
       merged, created and split. A merge there joins several entities to one, and a split ties one
       entity to several, so the two need opposite shapes of record. */
    LX_TOPOL_track_delete_c = 21500,
    LX_TOPOL_track_merge_c = 21501,
    LX_TOPOL_track_create_c = 21502,
    LX_TOPOL_track_split_c = 21503,
    /* Has no list of its own in LXT_rebuild_events_t, just as the modified list there has no token
       in this enum. Code that translates between the two cannot map them one to one. */
    LX_TOPOL_track_replace_c = 21504
};

/* Entity tracking kinds. */
enum {
    LX_ENTITY_track_modified_c = 24230,
    LX_ENTITY_track_created_c = 24231,
    /* Shares 24232 with LX_track_projection_c in the main token header. A switch that lists both
       names as cases does not compile, since the case values would be duplicates. */
    LX_ENTITY_track_projected_c = 24232
};

/* Local check status. */
enum {
    LX_TOPOL_local_valid_c = 21450,
    /* A third state beside valid and invalid. Code that wants proof of validity must test for
       LX_TOPOL_local_valid_c; testing for anything other than invalid would also let unchecked
       entities through. */
    LX_TOPOL_local_unchecked_c = 21451,
    LX_TOPOL_local_invalid_c = 21452
};

/* Kernel report record types. */
enum {
    /* The record type tells a reader how the data is laid out, so look at it before reading any
       values. 23851, between the two types, has no name here. */
    LX_REPORT_record_int_lists_c = 23850,
    LX_REPORT_record_nested_lists_c = 23852
};

/* Value of a record of type 23852 listing surfaces a change extended past
   their domain: per group the surface and its faces, and eight values (the
   old u and v bounds, low then high, then the new ones) as 64-bit words. */
enum {
    /* The eight values are two directions times two ends times two states, old and new. A group
       with one surface and three faces therefore still carries eight values, because the bounds
       belong to the surface and not to its faces. */
    LX_REPORT_surface_extended_c = 24401
};

/* Debug report: without or with the session's parts, XML form. */
enum {
    LX_DEBUG_report_plain_c = 23140,
    LX_DEBUG_report_session_c = 23141,
    /* Lies outside the run of the two tokens above, since it selects the form of the report while
       they select its content. */
    LX_DEBUG_report_xml_c = 24490
};

/* Kernel software options, in code order. */
enum {
    /* Lowest option code. The codes climb from here to 5300 in separate blocks with gaps between
       them, so a table indexed by code minus 4201 would need 1100 slots for 248 options. A sorted
       list or a map fits better. */
    LX_SESSION_SURF_coincide_c = 4201,
    LX_SESSION_old_isoclines_c = 4202,
    LX_SESSION_old_blend_bounds_c = 4203,
    LX_SESSION_PLANE_exact_coi_c = 4204,
    LX_SESSION_FACE_old_uvbox_c = 4205,
    LX_SESSION_ENTITY_persist_alt_c = 4206,
    LX_SESSION_check_pre_v140_c = 4207,
    LX_SESSION_SURF_old_min_radii_c = 4208,
    LX_SESSION_check_pre_v141_c = 4209,
    LX_SESSION_old_helix_c = 4210,
    LX_SESSION_boolean_pre_v141_c = 4211,
    LX_SESSION_local_ops_pre_v132_c = 4212,
    LX_SESSION_point_int_pre_v132_c = 4213,
    LX_SESSION_region_gt_pre_v150_c = 4214,
    /* In this first block, up to 4245, the number at the end of a name counts within its own label
       and says nothing about the code: switches 1, 2 and 3 of pre_v150 are 4215, 4216 and 4219.
       Look codes up by name here. */
    LX_SESSION_pre_v150_switch_1_c = 4215,
    LX_SESSION_pre_v150_switch_2_c = 4216,
    LX_SESSION_check_transmit_c = 4217,
    LX_SESSION_pre_v151_switch_1_c = 4218,
    LX_SESSION_pre_v150_switch_3_c = 4219,
    LX_SESSION_pre_v160_switch_1_c = 4220,
    /* The labels are not sorted in this block either: this pre_v170 switch comes before the first
       pre_v161 switch. The order kept is that of the codes, so a new entry goes where its number
       belongs, not beside its label. */
    LX_SESSION_pre_v170_switch_1_c = 4221,
    LX_SESSION_pre_v161_switch_1_c = 4222,
    LX_SESSION_pre_v170_switch_2_c = 4223,
    LX_SESSION_pre_v161_switch_2_c = 4224,
    LX_SESSION_pre_v180_switch_1_c = 4225,
    LX_SESSION_pre_v161_switch_3_c = 4226,
    LX_SESSION_pre_v170_switch_3_c = 4227,
    LX_SESSION_pre_v161_switch_4_c = 4228,
    LX_SESSION_pre_v170_switch_4_c = 4229,
    LX_SESSION_pre_v170_switch_5_c = 4230,
    /* Numbered 2 although the list has no switch 1 for this label. */
    LX_SESSION_pre_v171_switch_2_c = 4231,
    LX_SESSION_pre_v180_switch_2_c = 4232,
    LX_SESSION_pre_v180_switch_3_c = 4233,
    LX_SESSION_pre_v180_switch_4_c = 4234,
    LX_SESSION_pre_v181_switch_1_c = 4235,
    LX_SESSION_pre_v181_switch_2_c = 4236,
    LX_SESSION_pre_v181_switch_3_c = 4237,
    LX_SESSION_pre_v181_switch_4_c = 4238,
    LX_SESSION_pre_v181_switch_5_c = 4239,
    LX_SESSION_pre_v181_switch_6_c = 4240,
    LX_SESSION_pre_v181_switch_7_c = 4241,
    LX_SESSION_pre_v181_switch_8_c = 4242,
    LX_SESSION_pre_v181_switch_9_c = 4243,
    LX_SESSION_pre_v161_switch_5_c = 4244,
    LX_SESSION_pre_v161_switch_6_c = 4245,
    /* From this block on, each label has its own run and the code follows from the name: here it
       is 4450 plus the switch number, so switch 22 is 4472. The following blocks start 50 apart,
       with bases 4500, 4550, 4600 and so on. */
    LX_SESSION_pre_v191_switch_1_c = 4451,
    LX_SESSION_pre_v191_switch_2_c = 4452,
    LX_SESSION_pre_v191_switch_3_c = 4453,
    LX_SESSION_pre_v191_switch_4_c = 4454,
    LX_SESSION_pre_v191_switch_5_c = 4455,
    LX_SESSION_pre_v191_switch_6_c = 4456,
    LX_SESSION_pre_v191_switch_7_c = 4457,
    LX_SESSION_pre_v191_switch_8_c = 4458,
    LX_SESSION_pre_v191_switch_9_c = 4459,
    LX_SESSION_pre_v191_switch_10_c = 4460,
    LX_SESSION_pre_v191_switch_11_c = 4461,
    LX_SESSION_pre_v191_switch_12_c = 4462,
    LX_SESSION_pre_v191_switch_13_c = 4463,
    LX_SESSION_pre_v191_switch_14_c = 4464,
    LX_SESSION_pre_v191_switch_15_c = 4465,
    LX_SESSION_pre_v191_switch_16_c = 4466,
    LX_SESSION_pre_v191_switch_17_c = 4467,
    LX_SESSION_pre_v191_switch_18_c = 4468,
    LX_SESSION_pre_v191_switch_19_c = 4469,
    LX_SESSION_pre_v191_switch_20_c = 4470,
    LX_SESSION_pre_v191_switch_21_c = 4471,
    LX_SESSION_pre_v191_switch_22_c = 4472,
    LX_SESSION_pre_v210_switch_1_c = 4501,
    LX_SESSION_pre_v210_switch_2_c = 4502,
    LX_SESSION_pre_v210_switch_3_c = 4503,
    LX_SESSION_pre_v210_switch_4_c = 4504,
    LX_SESSION_pre_v210_switch_5_c = 4505,
    LX_SESSION_pre_v221_switch_1_c = 4551,
    LX_SESSION_pre_v221_switch_2_c = 4552,
    LX_SESSION_pre_v221_switch_3_c = 4553,
    LX_SESSION_pre_v221_switch_4_c = 4554,
    LX_SESSION_pre_v221_switch_5_c = 4555,
    LX_SESSION_pre_v221_switch_6_c = 4556,
    LX_SESSION_pre_v221_switch_7_c = 4557,
    LX_SESSION_pre_v230_switch_1_c = 4601,
    LX_SESSION_pre_v230_switch_2_c = 4602,
    LX_SESSION_pre_v230_switch_3_c = 4603,
    LX_SESSION_pre_v230_switch_4_c = 4604,
    LX_SESSION_pre_v230_switch_5_c = 4605,
    LX_SESSION_pre_v230_switch_6_c = 4606,
    LX_SESSION_pre_v230_switch_7_c = 4607,
    LX_SESSION_pre_v230_switch_8_c = 4608,
    LX_SESSION_pre_v230_switch_9_c = 4609,
    LX_SESSION_pre_v230_switch_10_c = 4610,
    LX_SESSION_pre_v230_switch_11_c = 4611,
    LX_SESSION_pre_v231_switch_1_c = 4651,
    LX_SESSION_pre_v231_switch_2_c = 4652,
    LX_SESSION_pre_v231_switch_3_c = 4653,
    LX_SESSION_pre_v231_switch_4_c = 4654,
    LX_SESSION_pre_v231_switch_5_c = 4655,
    LX_SESSION_pre_v231_switch_6_c = 4656,
    LX_SESSION_pre_v231_switch_7_c = 4657,
    LX_SESSION_pre_v231_switch_8_c = 4658,
    LX_SESSION_pre_v240_switch_1_c = 4701,
    LX_SESSION_pre_v240_switch_2_c = 4702,
    LX_SESSION_pre_v240_switch_3_c = 4703,
    LX_SESSION_pre_v240_switch_4_c = 4704,
    LX_SESSION_pre_v240_switch_5_c = 4705,
    LX_SESSION_pre_v240_switch_6_c = 4706,
    LX_SESSION_pre_v240_switch_7_c = 4707,
    LX_SESSION_pre_v240_switch_8_c = 4708,
    LX_SESSION_pre_v241_switch_1_c = 4751,
    LX_SESSION_pre_v241_switch_2_c = 4752,
    LX_SESSION_pre_v241_switch_3_c = 4753,
    LX_SESSION_pre_v241_switch_4_c = 4754,
    LX_SESSION_pre_v241_switch_5_c = 4755,
    LX_SESSION_pre_v241_switch_6_c = 4756,
    LX_SESSION_pre_v241_switch_7_c = 4757,
    LX_SESSION_pre_v241_switch_8_c = 4758,
    LX_SESSION_pre_v241_switch_9_c = 4759,
    LX_SESSION_pre_v241_switch_10_c = 4760,
    /* Switch numbers start at 0 from this block on, where the earlier blocks start at 1. The base
       itself is now a valid code: 4800 is switch 0 here, while 4750 in the block before has no
       name. */
    LX_SESSION_pre_v250_switch_0_c = 4800,
    LX_SESSION_pre_v250_switch_1_c = 4801,
    LX_SESSION_pre_v250_switch_2_c = 4802,
    LX_SESSION_pre_v250_switch_3_c = 4803,
    LX_SESSION_pre_v250_switch_4_c = 4804,
    LX_SESSION_pre_v250_switch_5_c = 4805,
    LX_SESSION_pre_v250_switch_6_c = 4806,
    LX_SESSION_pre_v250_switch_7_c = 4807,
    LX_SESSION_pre_v250_switch_8_c = 4808,
    LX_SESSION_pre_v250_switch_9_c = 4809,
    LX_SESSION_pre_v250_switch_10_c = 4810,
    LX_SESSION_pre_v250_switch_11_c = 4811,
    LX_SESSION_pre_v250_switch_12_c = 4812,
    LX_SESSION_pre_v250_switch_13_c = 4813,
    LX_SESSION_pre_v250_switch_14_c = 4814,
    LX_SESSION_pre_v250_switch_15_c = 4815,
    LX_SESSION_pre_v250_switch_16_c = 4816,
    LX_SESSION_pre_v251_switch_0_c = 4850,
    LX_SESSION_pre_v251_switch_1_c = 4851,
    LX_SESSION_pre_v251_switch_2_c = 4852,
    LX_SESSION_pre_v251_switch_3_c = 4853,
    LX_SESSION_pre_v251_switch_4_c = 4854,
    LX_SESSION_pre_v251_switch_5_c = 4855,
    LX_SESSION_pre_v251_switch_6_c = 4856,
    LX_SESSION_pre_v251_switch_7_c = 4857,
    LX_SESSION_pre_v251_switch_8_c = 4858,
    LX_SESSION_pre_v251_switch_9_c = 4859,
    LX_SESSION_pre_v251_switch_10_c = 4860,
    LX_SESSION_pre_v251_switch_11_c = 4861,
    LX_SESSION_pre_v260_switch_0_c = 4900,
    LX_SESSION_pre_v260_switch_1_c = 4901,
    LX_SESSION_pre_v260_switch_2_c = 4902,
    /* Number 3 is absent, and 4903 with it. The later numbers keep their distance from the base,
       so the rule of base plus switch number still holds: 4900 plus 4 is 4904. */
    LX_SESSION_pre_v260_switch_4_c = 4904,
    LX_SESSION_pre_v260_switch_5_c = 4905,
    LX_SESSION_pre_v260_switch_6_c = 4906,
    LX_SESSION_pre_v260_switch_7_c = 4907,
    LX_SESSION_pre_v260_switch_8_c = 4908,
    LX_SESSION_pre_v260_switch_9_c = 4909,
    LX_SESSION_pre_v260_switch_10_c = 4910,
    LX_SESSION_pre_v260_switch_11_c = 4911,
    LX_SESSION_pre_v261_switch_0_c = 4950,
    LX_SESSION_pre_v261_switch_1_c = 4951,
    LX_SESSION_pre_v261_switch_2_c = 4952,
    LX_SESSION_pre_v261_switch_3_c = 4953,
    LX_SESSION_pre_v261_switch_4_c = 4954,
    LX_SESSION_pre_v261_switch_5_c = 4955,
    LX_SESSION_pre_v261_switch_6_c = 4956,
    LX_SESSION_pre_v261_switch_7_c = 4957,
    LX_SESSION_pre_v261_switch_8_c = 4958,
    LX_SESSION_pre_v261_switch_9_c = 4959,
    LX_SESSION_pre_v261_switch_10_c = 4960,
    LX_SESSION_pre_v261_switch_11_c = 4961,
    LX_SESSION_pre_v261_switch_12_c = 4962,
    LX_SESSION_pre_v261_switch_13_c = 4963,
    LX_SESSION_pre_v261_switch_14_c = 4964,
    LX_SESSION_pre_v261_switch_15_c = 4965,
    LX_SESSION_pre_v261_switch_16_c = 4966,
    LX_SESSION_pre_v261_switch_17_c = 4967,
    LX_SESSION_pre_v261_switch_18_c = 4968,
    LX_SESSION_pre_v261_switch_19_c = 4969,
    LX_SESSION_pre_v261_switch_20_c = 4970,
    LX_SESSION_pre_v261_switch_21_c = 4971,
    LX_SESSION_pre_v261_switch_22_c = 4972,
    LX_SESSION_pre_v261_switch_23_c = 4973,
    /* Number 24 is absent, so 4974 has no name. A range check from 4950 to 4978 would accept it as
       an option. */
    LX_SESSION_pre_v261_switch_25_c = 4975,
    LX_SESSION_pre_v261_switch_26_c = 4976,
    LX_SESSION_pre_v261_switch_27_c = 4977,
    LX_SESSION_pre_v261_switch_28_c = 4978,
    /* The one label with post instead of pre. It also breaks the numbering rule: switch 1 is 4990,
       inside the span of 50 that starts at 4950, so its code cannot be worked out from its name. */
    LX_SESSION_post_v260_switch_1_c = 4990,
    LX_SESSION_pre_v270_switch_0_c = 5050,
    LX_SESSION_pre_v270_switch_1_c = 5051,
    LX_SESSION_pre_v270_switch_2_c = 5052,
    LX_SESSION_pre_v270_switch_3_c = 5053,
    LX_SESSION_pre_v270_switch_4_c = 5054,
    LX_SESSION_pre_v270_switch_5_c = 5055,
    LX_SESSION_pre_v270_switch_6_c = 5056,
    LX_SESSION_pre_v270_switch_7_c = 5057,
    LX_SESSION_pre_v270_switch_8_c = 5058,
    LX_SESSION_pre_v270_switch_9_c = 5059,
    LX_SESSION_pre_v270_switch_10_c = 5060,
    LX_SESSION_pre_v270_switch_11_c = 5061,
    LX_SESSION_pre_v270_switch_12_c = 5062,
    LX_SESSION_pre_v270_switch_13_c = 5063,
    LX_SESSION_pre_v270_switch_14_c = 5064,
    LX_SESSION_pre_v270_switch_15_c = 5065,
    LX_SESSION_pre_v270_switch_16_c = 5066,
    LX_SESSION_pre_v270_switch_17_c = 5067,
    LX_SESSION_pre_v270_switch_18_c = 5068,
    LX_SESSION_pre_v270_switch_19_c = 5069,
    /* Numbers 20 and 21 are absent, leaving 5070 and 5071 without a name. */
    LX_SESSION_pre_v270_switch_22_c = 5072,
    LX_SESSION_pre_v270_switch_23_c = 5073,
    LX_SESSION_pre_v270_switch_24_c = 5074,
    LX_SESSION_pre_v271_switch_0_c = 5100,
    LX_SESSION_pre_v271_switch_1_c = 5101,
    LX_SESSION_pre_v271_switch_2_c = 5102,
    LX_SESSION_pre_v271_switch_3_c = 5103,
    LX_SESSION_pre_v271_switch_4_c = 5104,
    LX_SESSION_pre_v271_switch_5_c = 5105,
    LX_SESSION_pre_v271_switch_6_c = 5106,
    LX_SESSION_pre_v271_switch_7_c = 5107,
    LX_SESSION_pre_v271_switch_8_c = 5108,
    LX_SESSION_pre_v271_switch_9_c = 5109,
    LX_SESSION_pre_v271_switch_10_c = 5110,
    /* Number 11 is absent, leaving 5111 without a name. */
    LX_SESSION_pre_v271_switch_12_c = 5112,
    LX_SESSION_pre_v271_switch_13_c = 5113,
    LX_SESSION_pre_v271_switch_14_c = 5114,
    LX_SESSION_pre_v280_switch_0_c = 5150,
    LX_SESSION_pre_v280_switch_1_c = 5151,
    LX_SESSION_pre_v280_switch_2_c = 5152,
    LX_SESSION_pre_v280_switch_3_c = 5153,
    LX_SESSION_pre_v280_switch_4_c = 5154,
    LX_SESSION_pre_v280_switch_5_c = 5155,
    LX_SESSION_pre_v280_switch_6_c = 5156,
    LX_SESSION_pre_v280_switch_7_c = 5157,
    LX_SESSION_pre_v280_switch_8_c = 5158,
    LX_SESSION_pre_v280_switch_9_c = 5159,
    LX_SESSION_pre_v280_switch_10_c = 5160,
    LX_SESSION_pre_v280_switch_11_c = 5161,
    LX_SESSION_pre_v280_switch_12_c = 5162,
    LX_SESSION_pre_v280_switch_13_c = 5163,
    LX_SESSION_pre_v280_switch_14_c = 5164,
    LX_SESSION_pre_v281_switch_0_c = 5200,
    LX_SESSION_pre_v281_switch_1_c = 5201,
    LX_SESSION_pre_v281_switch_2_c = 5202,
    LX_SESSION_pre_v281_switch_3_c = 5203,
    LX_SESSION_pre_v281_switch_4_c = 5204,
    LX_SESSION_pre_v281_switch_5_c = 5205,
    LX_SESSION_pre_v281_switch_6_c = 5206,
    LX_SESSION_pre_v281_switch_7_c = 5207,
    LX_SESSION_pre_v281_switch_8_c = 5208,
    /* A block with a single entry, like the next one; the step of 50 between bases is kept, so the
       codes jump from 5208 to 5250 and then to 5300. */
    LX_SESSION_pre_v290_switch_0_c = 5250,
    LX_SESSION_pre_v291_switch_0_c = 5300,
    /* Number of options listed above, not an option code and not one more than the last code. It
       is written by hand, so adding or removing an option means changing it too. The first block
       supplies 45 of the 248 and the second 22. Code that walks the options must go through a list
       of the codes, since counting 248 up from 4201 would end at 4448, short of the second block. */
    LX_SESSION_software_option_count_c = 248
};

#ifdef __cplusplus
}
#endif

#endif
